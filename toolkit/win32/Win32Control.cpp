#include "toolkit/win32/Win32Control.h"

#include <stdexcept>

#include "platform/Utf16.h"
#include "toolkit/CaptionFit.h"
#include "toolkit/win32/Win32AccessibleName.h"
#include "toolkit/win32/Win32DeviceContext.h"
#include "toolkit/win32/Win32Dpi.h"
#include "toolkit/win32/Win32FontCache.h"
#include "toolkit/win32/Win32Window.h"

namespace toolkit::win32 {

namespace {

// Made at its place at the form's DPI already, so that placing it needs no move.
HWND createControl(HWND form, int id, const ControlDesign& design,
                   const Win32Control::Creation& creation) {
    DWORD style = WS_CHILD | creation.style;
    if (design.visibility == Visibility::Shown) {
        style |= WS_VISIBLE;
    }
    const RECT area = Win32Dpi::pixels(design.rect, Win32Dpi::ofWindow(form));
    const HWND control = CreateWindowExW(
        creation.exStyle, creation.windowClass, creation.text.c_str(), style, area.left, area.top,
        area.right - area.left, area.bottom - area.top, form,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    if (control == nullptr) {
        throw std::runtime_error("cannot create the control " + std::string(design.name));
    }
    if (!design.accessibleName.empty()) {
        Win32AccessibleName::set(control, design.accessibleName);
    }
    return control;
}

std::wstring windowText(HWND window) {
    // The extra character is room for the terminating null. The resize below then cuts the string
    // to what was copied, so a failed read gives an empty string.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

Win32Control::Win32Control(HWND form, int id, const ControlDesign& design, const Creation& creation)
    : m_rect(design.rect),
      m_font(design.font),
      m_captionFormat(creation.captionFormat),
      m_id(id),
      m_handle(createControl(form, id, design, creation)),
      m_name(m_handle, design.name) {}

Win32Control::Creation Win32Control::labelCreation(const ControlDesign& design) {
    const DWORD alignment = design.alignment == Alignment::Centre ? SS_CENTER : SS_LEFT;
    // DT_NOPREFIX matches SS_NOPREFIX, so measuring and display both take "&" literally and the
    // caption needs no doubling.
    const UINT format = (design.alignment == Alignment::Centre ? DT_CENTER : DT_LEFT) |
                        DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;
    return {L"STATIC", alignment | SS_NOPREFIX, 0, platform::Utf16::fromUtf8(design.caption),
            format};
}

// Doubles each ampersand, so "Save & Exit" becomes "Save && Exit"; a single one would be taken as
// a mnemonic prefix and underline the next character.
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

void Win32Control::place(Win32FontCache& fonts) {
    // Set before captionFont() runs, which reads it. Only the address is kept, so the cache must
    // outlive its use here.
    m_fonts = &fonts;
    placeAt(fonts.dpi(), captionFont());
}

RECT Win32Control::captionArea(const RECT& client, int /*dpi*/) const { return client; }

void Win32Control::placeAt(int dpi, HFONT font) {
    const RECT area = Win32Dpi::pixels(m_rect, dpi);
    SetWindowPos(m_handle, nullptr, area.left, area.top, area.right - area.left,
                 area.bottom - area.top, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(m_handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void Win32Control::captionChanged() {
    // Before the first place() there is no cache to take a font from; place() will fit whatever
    // caption the window has by then.
    if (m_fonts != nullptr) {
        SendMessageW(m_handle, WM_SETFONT, reinterpret_cast<WPARAM>(captionFont()), TRUE);
    }
}

int Win32Control::placedDpi() const {
    return m_fonts != nullptr ? m_fonts->dpi() : Win32Dpi::ofWindow(m_handle);
}

HFONT Win32Control::captionFont() const {
    const std::wstring caption = m_captionFormat ? windowText(m_handle) : std::wstring();
    if (caption.empty()) {
        return m_fonts->fontFor(m_font);
    }
    const int dpi = m_fonts->dpi();
    const RECT area = captionArea(
        {0, 0, Win32Dpi::pixels(m_rect.width, dpi), Win32Dpi::pixels(m_rect.height, dpi)}, dpi);
    return fontAt(CaptionFit::fittingSize(designedHeight(), [&](CaptionFit::Size candidate) {
        return captionFits(caption, area, fontAt(candidate));
    }));
}

HFONT Win32Control::fontAt(CaptionFit::Size size) const {
    return size ? m_fonts->fontFor(m_font, *size) : m_fonts->fontFor(m_font);
}

int Win32Control::designedHeight() const { return m_fonts->heightOf(m_font); }

bool Win32Control::captionFits(std::wstring_view caption, const RECT& area, HFONT font) const {
    const Win32DeviceContext context(m_handle, font);
    // With DT_CALCRECT nothing is drawn. Wrapped text keeps the width and extends the bottom; the
    // width grows only for a word too long for the line. Three lines of 16 pixels need 48, so they
    // fail in an area 40 high.
    RECT needed = area;
    DrawTextW(context.handle(), caption.data(), static_cast<int>(caption.size()), &needed,
              *m_captionFormat | DT_CALCRECT);
    return needed.right - needed.left <= area.right - area.left &&
           needed.bottom - needed.top <= area.bottom - area.top;
}

void Win32Control::commandReceived(WORD /*notification*/) {}

void Win32Control::returnPressed() {}

bool Win32Control::drawItem(const DRAWITEMSTRUCT& /*item*/) { return false; }

LRESULT Win32Control::customDraw(const NMCUSTOMDRAW& /*draw*/) { return CDRF_DODEFAULT; }

// The form changes the focus, not the control. The message is sent, not posted, so the form has
// handled it when this returns.
void Win32Control::requestFocus() const {
    SendMessageW(GetParent(m_handle), Win32Window::focusRequest, 0,
                 reinterpret_cast<LPARAM>(m_handle));
}

}  // namespace toolkit::win32
