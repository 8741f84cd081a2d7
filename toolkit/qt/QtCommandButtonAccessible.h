#pragma once

#include <QAccessibleWidget>

namespace toolkit::qt {

class QtCommandButton;

// What screen readers learn of a command button: a push button named by its caption, which
// they can press, and whose description is asked of the button each time they read it.
class QtCommandButtonAccessible final : public QAccessibleWidget {
public:
    // Qt's accessibility factory for command buttons, ahead of Qt's own for push buttons.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    explicit QtCommandButtonAccessible(QtCommandButton* button);

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QtCommandButton& button() const;
};

}  // namespace toolkit::qt
