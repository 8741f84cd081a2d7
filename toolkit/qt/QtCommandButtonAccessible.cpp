/*
 * Bridges command buttons to Qt's accessibility layer. The factory wraps a QtCommandButton, and
 * later queries and actions reach it through button(), with QAccessibleWidget covering whatever is
 * not answered here. Nothing is cached, so a description or pressed state is the button's own at
 * the time of asking.
 */
#include "toolkit/qt/QtCommandButtonAccessible.h"

#include "toolkit/qt/QtCommandButton.h"

namespace toolkit::qt {

QAccessibleInterface* QtCommandButtonAccessible::create(const QString& /*className*/,
                                                        QObject* object) {
    // Null for another kind of object lets Qt go on to the next factory.
    auto* button = dynamic_cast<QtCommandButton*>(object);
    return button != nullptr ? new QtCommandButtonAccessible(button) : nullptr;
}

QtCommandButtonAccessible::QtCommandButtonAccessible(QtCommandButton* button)
    : QAccessibleWidget(button, QAccessible::Button) {}

QString QtCommandButtonAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Description) {
        return button().description();
    }
    return QAccessibleWidget::text(kind);
}

QAccessible::State QtCommandButtonAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.pressed = button().isDown();
    return state;
}

QStringList QtCommandButtonAccessible::actionNames() const {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void QtCommandButtonAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction()) {
        // A disabled button ignores the press, yet the action still counts as handled and does not
        // reach the base class.
        if (button().isEnabled()) {
            button().click();
        }
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

QtCommandButton& QtCommandButtonAccessible::button() const {
    // The cast relies on the constructor, which accepts no other widget type.
    return *static_cast<QtCommandButton*>(widget());
}

}  // namespace toolkit::qt
