#pragma once

#include <optional>
#include <string>

#include "toolkit/TextBox.h"
#include "toolkit/win32/Win32Control.h"

namespace toolkit::win32 {

// One line of editable text.
class Win32TextBox final : public Win32Control, public TextBox {
public:
    Win32TextBox(HWND form, int id, const ControlDesign& design);

    std::string text() const override;
    void setText(std::string_view text) override;
    void selectAll() override;

    void commandReceived(WORD notification) override;
    void returnPressed() override;

private:
    // What code put in, kept byte for byte until the user changes it, since a path need not
    // be valid UTF-8.
    std::optional<std::string> m_bytes;
    bool m_settingText = false;
};

}  // namespace toolkit::win32
