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
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace toolkit::qt
