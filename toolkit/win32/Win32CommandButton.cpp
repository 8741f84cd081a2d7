#include "toolkit/win32/Win32CommandButton.h"

namespace toolkit::win32 {

Win32CommandButton::Win32CommandButton(HWND form, int id, const ControlDesign& design)
    : Win32Control(form, id, design,
                   {L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON | BS_MULTILINE, 0,
                    literalCaption(design.caption)}),
      m_caption(design.caption) {}

void Win32CommandButton::setCaption(std::string_view caption) {
    m_caption = caption;
    SetWindowTextW(handle(), literalCaption(caption).c_str());
}

std::string Win32CommandButton::caption() const { return m_caption; }

void Win32CommandButton::setFocus() { requestFocus(); }

void Win32CommandButton::commandReceived(WORD notification) {
    if (notification == BN_CLICKED) {
        pressed();
    }
}

void Win32CommandButton::returnPressed() { pressed(); }

void Win32CommandButton::pressed() const {
    if (onClick) {
        onClick();
    }
}

}  // namespace toolkit::win32
