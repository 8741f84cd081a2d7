/*
 * Wraps a one-line edit control and remembers in m_bytes the exact bytes the program last gave it.
 * While m_bytes is set, text returns it, so bytes that a trip through UTF-16 would alter come back
 * unchanged. The user's first edit clears it, and from then on text reads the control.
 */
#include "toolkit/win32/Win32TextBox.h"

#include "platform/Utf16.h"

namespace toolkit::win32 {

Win32TextBox::Win32TextBox(HWND form, int id, const ControlDesign& design)
    : Win32Control(form, id, design,
                   {L"EDIT", WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                    platform::Utf16::fromUtf8(design.caption)}),
      m_bytes(std::string(design.caption)) {}

std::string Win32TextBox::text() const {
    if (m_bytes) {
        return *m_bytes;
    }
    const int length = GetWindowTextLengthW(handle());
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(handle(), text.data(), length + 1);
    text.resize(static_cast<std::size_t>(got));
    return platform::Utf16::toUtf8(text);
}

void Win32TextBox::setText(std::string_view text) {
    // The control sends EN_CHANGE before SetWindowTextW returns; the flag keeps commandReceived
    // from taking that for the user's edit.
    m_settingText = true;
    SetWindowTextW(handle(), platform::Utf16::fromUtf8(text).c_str());
    m_settingText = false;
    m_bytes = std::string(text);
}

void Win32TextBox::selectAll() { SendMessageW(handle(), EM_SETSEL, 0, -1); }

void Win32TextBox::commandReceived(WORD notification) {
    if (notification == EN_CHANGE && !m_settingText) {
        m_bytes.reset();
    }
}

void Win32TextBox::returnPressed() {
    if (onEnter) {
        onEnter();
    }
}

}  // namespace toolkit::win32
