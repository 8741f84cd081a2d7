#pragma once

#include <QPushButton>

#include "toolkit/CommandButton.h"

namespace toolkit::qt {

// A push button whose caption wraps onto several centred lines, at word boundaries where
// it can and anywhere where a word is wider than the button, as classic buttons do. The
// caption is plain text: an "&" in it shows as itself and makes no keyboard shortcut.
// Return and Enter press the button when it has the focus, as Space does.
class QtCommandButton final : public QPushButton, public CommandButton {
public:
    explicit QtCommandButton(QWidget* parent);

    void setCaption(std::string_view caption) override;
    std::string caption() const override;
    void setFocus() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void clicked();

    QString m_caption;
    bool m_clickHandled = false;  // the mouse release under way has handled its click
};

}  // namespace toolkit::qt
