/*
 * Wraps the system's own check box, which holds the checked state itself: value() and setValue()
 * go to the window by message, and no copy is kept here.
 */
#include "toolkit/win32/Win32CheckBox.h"

#include <algorithm>

#include "toolkit/win32/Win32Dpi.h"

namespace toolkit::win32 {

namespace {

// The box and the gap after it, before the caption begins.
constexpr int boxTwips = 270;

}  // namespace

Win32CheckBox::Win32CheckBox(HWND form, int id, const ControlDesign& design)
    : Win32Control(form, id, design,
                   {L"BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX | BS_MULTILINE, 0,
                    literalCaption(design.caption), DT_LEFT | DT_WORDBREAK}) {}

CheckState Win32CheckBox::value() const {
    return SendMessageW(handle(), BM_GETCHECK, 0, 0) == BST_CHECKED ? CheckState::Checked
                                                                    : CheckState::Unchecked;
}

void Win32CheckBox::setValue(CheckState value) {
    SendMessageW(handle(), BM_SETCHECK, value == CheckState::Checked ? BST_CHECKED : BST_UNCHECKED,
                 0);
}

RECT Win32CheckBox::captionArea(const RECT& client, int dpi) const {
    RECT area = client;
    // At 96 dpi, 270 twips of 1440 to the inch are 18 pixels. A control narrower than that gets an
    // empty area, not a negative width.
    area.left = std::min(area.right, area.left + Win32Dpi::pixels(boxTwips, dpi));
    return area;
}

}  // namespace toolkit::win32
