#pragma once

#include <windows.h>

#include "toolkit/TwipRect.h"

namespace toolkit::win32 {

// Twips and pixels at a window's real DPI. The DPI functions of newer Windows are looked up
// when needed, so the program still starts on systems that lack them.
class Win32Dpi {
public:
    static constexpr int twipsPerInch = 1440;
    static constexpr int pointsPerInch = 72;
    static constexpr int classicDpi = 96;

    static int pixels(int twips, int dpi) { return MulDiv(twips, dpi, twipsPerInch); }
    static int twips(int pixels, int dpi) { return MulDiv(pixels, twipsPerInch, dpi); }
    // The rectangle's left, top, right and bottom; its size is scaled apart from its place,
    // so that equal sizes stay equal wherever they stand.
    static RECT pixels(const TwipRect& rect, int dpi);

    static int ofSystem();
    static int ofWindow(HWND window);
    // The window's outer rectangle for the client rectangle, frame and title bar included.
    static RECT outerRect(const RECT& client, DWORD style, DWORD exStyle, int dpi);
};

}  // namespace toolkit::win32
