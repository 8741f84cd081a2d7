#pragma once

#include <windows.h>

namespace toolkit::win32 {

// A window's device context, or the screen's, for measuring text in a font; given back, with
// the font it had before, when the object goes.
class Win32DeviceContext {
public:
    explicit Win32DeviceContext(HWND window = nullptr, HFONT font = nullptr);
    ~Win32DeviceContext();
    Win32DeviceContext(const Win32DeviceContext&) = delete;
    Win32DeviceContext& operator=(const Win32DeviceContext&) = delete;

    HDC handle() const { return m_context; }
    // The height of a line in the font, in pixels.
    int lineHeight() const;

private:
    HWND m_window;
    HDC m_context;
    HGDIOBJ m_previousFont = nullptr;
};

}  // namespace toolkit::win32
