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
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_caption;
};

}  // namespace toolkit::qt
