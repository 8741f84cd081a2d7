#include "toolkit/win32/Win32CheckBox.h"

namespace toolkit::win32 {

Win32CheckBox::Win32CheckBox(HWND form, int id, const ControlDesign& design)
    : Win32Control(form, id, design,
                   {L"BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX | BS_MULTILINE, 0,
                    literalCaption(design.caption)}) {}

CheckState Win32CheckBox::value() const {
    return SendMessageW(handle(), BM_GETCHECK, 0, 0) == BST_CHECKED ? CheckState::Checked
                                                                    : CheckState::Unchecked;
}

void Win32CheckBox::setValue(CheckState value) {
    SendMessageW(handle(), BM_SETCHECK, value == CheckState::Checked ? BST_CHECKED : BST_UNCHECKED,
                 0);
}

}  // namespace toolkit::win32
