/*
 * Converts twips to pixels and finds the DPI and outer size of windows. Newer user32 functions are
 * looked up by name at run time, and where one is absent or fails, the code falls back to the
 * system's DPI or the plain frame calculation.
 */
#include "toolkit/win32/Win32Dpi.h"

#include "toolkit/win32/Win32DeviceContext.h"

namespace toolkit::win32 {

namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

// A function of user32 that older systems lack, or null.
template <typename Function>
Function userFunction(const char* name) {
    const HMODULE user = GetModuleHandleW(L"user32.dll");
    const FARPROC found = user != nullptr ? GetProcAddress(user, name) : nullptr;
    // Through a plain function type, the way the documentation asks such lookups to be cast.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

}  // namespace

RECT Win32Dpi::pixels(const TwipRect& rect, int dpi) {
    const int left = pixels(rect.left, dpi);
    const int top = pixels(rect.top, dpi);
    // At 96 DPI a width of 22 twips is 1 pixel. From left 7, which rounds to 0, the right edge is
    // 1; scaling 29 twips directly would give 2.
    return {left, top, left + pixels(rect.width, dpi), top + pixels(rect.height, dpi)};
}

int Win32Dpi::ofSystem() {
    const Win32DeviceContext screen;
    const int dpi = screen.handle() != nullptr ? GetDeviceCaps(screen.handle(), LOGPIXELSY) : 0;
    return dpi > 0 ? dpi : classicDpi;
}

int Win32Dpi::ofWindow(HWND window) {
    // Looked up once, on the first call; null is remembered too.
    static const auto getDpiForWindow = userFunction<GetDpiForWindowFunction>("GetDpiForWindow");
    if (getDpiForWindow != nullptr) {
        const UINT dpi = getDpiForWindow(window);
        if (dpi > 0) {
            return static_cast<int>(dpi);
        }
    }
    return ofSystem();
}

RECT Win32Dpi::outerRect(const RECT& client, DWORD style, DWORD exStyle, int dpi) {
    static const auto adjustForDpi =
        userFunction<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
    RECT outer = client;
    if (adjustForDpi != nullptr &&
        adjustForDpi(&outer, style, FALSE, exStyle, static_cast<UINT>(dpi))) {
        return outer;
    }
    // Starts afresh from the client rectangle, so nothing a failed call wrote is carried over.
    // This fallback takes no DPI.
    outer = client;
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    return outer;
}

}  // namespace toolkit::win32
