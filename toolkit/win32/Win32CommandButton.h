#pragma once

#include <string>

#include "toolkit/CommandButton.h"
#include "toolkit/win32/Win32Control.h"

namespace toolkit::win32 {

// A push button whose caption wraps onto several lines. Space, or Return and Enter while it
// has the focus, press it as a click does.
class Win32CommandButton final : public Win32Control, public CommandButton {
public:
    Win32CommandButton(HWND form, int id, const ControlDesign& design);

    void setCaption(std::string_view caption) override;
    std::string caption() const override;
    void setFocus() override;

    void commandReceived(WORD notification) override;
    void returnPressed() override;

private:
    void pressed() const;

    std::string m_caption;
};

}  // namespace toolkit::win32
