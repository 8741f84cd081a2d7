#pragma once

#include <QPushButton>

#include "toolkit/CommandButton.h"

namespace toolkit::qt {

// A push button whose caption wraps onto several centred lines, at word boundaries where
// it can and anywhere where a word is wider than the button, as classic buttons do.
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

private:
    void clicked();

    bool m_clickHandled = false;  // the mouse release under way has handled its click
};

}  // namespace toolkit::qt
