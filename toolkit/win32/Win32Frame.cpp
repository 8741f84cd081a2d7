#include "toolkit/win32/Win32Frame.h"

#include "toolkit/win32/Win32Dpi.h"

namespace toolkit::win32 {

namespace {

constexpr int ruleThickness = 2;  // the etched line's dark and light edge

}  // namespace

Win32Frame::Win32Frame(HWND form, int id, const ControlDesign& design)
    : Win32Control(form, id, design, {L"STATIC", SS_ETCHEDHORZ}) {}

// The rule control draws at its top edge, so it is made as thin as the rule and centred.
void Win32Frame::placeAt(int dpi, HFONT /*font*/) {
    const RECT area = Win32Dpi::pixels(rect(), dpi);
    const int top = area.top + (area.bottom - area.top - ruleThickness) / 2;
    SetWindowPos(handle(), nullptr, area.left, top, area.right - area.left, ruleThickness,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace toolkit::win32
