/*
 * Borrows a device context for the object's lifetime and can measure a line of text in the font
 * selected into it.
 */
#include "toolkit/win32/Win32DeviceContext.h"

namespace toolkit::win32 {

Win32DeviceContext::Win32DeviceContext(HWND window, HFONT font)
    : m_window(window), m_context(GetDC(window)) {
    if (m_context != nullptr && font != nullptr) {
        m_previousFont = SelectObject(m_context, font);
    }
}

Win32DeviceContext::~Win32DeviceContext() {
    if (m_context == nullptr) {
        return;
    }
    // Null when no font was selected; otherwise the former font goes back first, as GDI objects
    // should not stay selected.
    if (m_previousFont != nullptr) {
        SelectObject(m_context, m_previousFont);
    }
    ReleaseDC(m_window, m_context);
}

int Win32DeviceContext::lineHeight() const {
    TEXTMETRICW metrics{};
    return m_context != nullptr && GetTextMetricsW(m_context, &metrics) ? metrics.tmHeight : 0;
}

}  // namespace toolkit::win32
