#pragma once

#include "toolkit/win32/Win32Control.h"

namespace toolkit::win32 {

// An empty frame drawn as an etched horizontal rule across the middle of its rectangle.
class Win32Frame final : public Win32Control {
public:
    Win32Frame(HWND form, int id, const ControlDesign& design);

protected:
    void placeAt(int dpi, HFONT font) override;
};

}  // namespace toolkit::win32
