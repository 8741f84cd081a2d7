#include "toolkit/win32/Win32Control.h"

#include <stdexcept>

#include "platform/Utf16.h"
#include "toolkit/win32/Win32AccessibleName.h"
#include "toolkit/win32/Win32Dpi.h"
#include "toolkit/win32/Win32Window.h"

namespace toolkit::win32 {

namespace {

HWND createControl(HWND form, int id, const ControlDesign& design,
                   const Win32Control::Creation& creation) {
    DWORD style = WS_CHILD | creation.style;
    if (design.visibility == Visibility::Shown) {
        style |= WS_VISIBLE;
    }
    const HWND control = CreateWindowExW(
        creation.exStyle, creation.windowClass, creation.text.c_str(), style, 0, 0, 0, 0, form,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    if (control == nullptr) {
        throw std::runtime_error("cannot create the control " + std::string(design.name));
    }
    if (!design.accessibleName.empty()) {
        Win32AccessibleName::set(control, design.accessibleName);
    }
    return control;
}

}  // namespace

Win32Control::Win32Control(HWND form, int id, const ControlDesign& design, const Creation& creation)
    : m_rect(design.rect),
      m_font(design.font),
      m_id(id),
      m_handle(createControl(form, id, design, creation)),
      m_name(m_handle, design.name) {}

Win32Control::Creation Win32Control::labelCreation(const ControlDesign& design) {
    const DWORD alignment = design.alignment == Alignment::Centre ? SS_CENTER : SS_LEFT;
    return {L"STATIC", alignment | SS_NOPREFIX, 0, platform::Utf16::fromUtf8(design.caption)};
}

std::wstring Win32Control::literalCaption(std::string_view caption) {
    std::wstring text;
    for (const wchar_t c : platform::Utf16::fromUtf8(caption)) {
        text.push_back(c);
        if (c == L'&') {
            text.push_back(L'&');
        }
    }
    return text;
}

void Win32Control::place(int dpi, HFONT font) {
    const RECT area = Win32Dpi::pixels(m_rect, dpi);
    SetWindowPos(m_handle, nullptr, area.left, area.top, area.right - area.left,
                 area.bottom - area.top, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(m_handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void Win32Control::commandReceived(WORD /*notification*/) {}

void Win32Control::returnPressed() {}

bool Win32Control::drawItem(const DRAWITEMSTRUCT& /*item*/) { return false; }

void Win32Control::requestFocus() const {
    SendMessageW(GetParent(m_handle), Win32Window::focusRequest, 0,
                 reinterpret_cast<LPARAM>(m_handle));
}

}  // namespace toolkit::win32
