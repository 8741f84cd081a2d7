/*
 * Registers each button's window as a tool of one tooltip control and later answers that control's
 * requests for text. create() supplies no text, so the control sends TTN_GETDISPINFOW to the form,
 * whose WM_NOTIFY handling passes it to textAsked(). The button's window handle, stored as the
 * tool's id, links the two.
 */
#include "toolkit/win32/Win32Tooltips.h"

#include <commctrl.h>

#include "toolkit/win32/Win32CommandButton.h"
#include "toolkit/win32/Win32Dpi.h"

namespace toolkit::win32 {

namespace {

// The widest a tooltip grows before it wraps its lines.
constexpr int tooltipWidthTwips = 5760;

}  // namespace

Win32Tooltips::Win32Tooltips(HWND form) : m_form(form) {}

void Win32Tooltips::create(std::span<Win32CommandButton* const> buttons, int dpi) {
    const HWND tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                         WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_form,
                                         nullptr, GetModuleHandleW(nullptr), nullptr);
    if (tooltip == nullptr) {
        return;
    }
    m_tooltip.reset(tooltip);
    // Line breaks start new lines only in a tooltip that has a width to keep to.
    SendMessageW(tooltip, TTM_SETMAXTIPWIDTH, 0, Win32Dpi::pixels(tooltipWidthTwips, dpi));
    for (const Win32CommandButton* button : buttons) {
        TTTOOLINFOW tool{};
        // The size without lpReserved, which common controls before version 6 accept too.
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        // The tooltip subclasses the button's window to see the pointer, so the form relays no
        // mouse messages.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = m_form;
        tool.uId = reinterpret_cast<UINT_PTR>(button->handle());
        tool.lpszText = LPSTR_TEXTCALLBACKW;
        SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

bool Win32Tooltips::textAsked(NMHDR& notification, std::span<Win32CommandButton* const> buttons) {
    if (notification.code != TTN_GETDISPINFOW) {
        return false;
    }
    // NMHDR is the first member of NMTTDISPINFOW, so the cast holds once the code has matched.
    auto& asked = reinterpret_cast<NMTTDISPINFOW&>(notification);
    // Without this flag idFrom is a plain number, not a window handle.
    if ((asked.uFlags & TTF_IDISHWND) == 0) {
        return false;
    }
    const auto tool = reinterpret_cast<HWND>(asked.hdr.idFrom);
    for (Win32CommandButton* button : buttons) {
        if (button->handle() == tool) {
            asked.lpszText = button->tooltipText();
            return true;
        }
    }
    return false;
}

}  // namespace toolkit::win32
