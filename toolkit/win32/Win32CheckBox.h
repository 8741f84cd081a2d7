#pragma once

#include "toolkit/CheckBox.h"
#include "toolkit/win32/Win32Control.h"

namespace toolkit::win32 {

// An automatic check box: the user's click or Space toggles it.
class Win32CheckBox final : public Win32Control, public CheckBox {
public:
    Win32CheckBox(HWND form, int id, const ControlDesign& design);

    CheckState value() const override;
    void setValue(CheckState value) override;

protected:
    RECT captionArea(const RECT& client, int dpi) const override;
};

}  // namespace toolkit::win32
