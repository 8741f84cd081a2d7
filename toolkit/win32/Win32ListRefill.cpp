#include "toolkit/win32/Win32ListRefill.h"

namespace toolkit::win32 {

Win32ListRefill::Win32ListRefill(HWND list, std::size_t items) : m_list(list) {
    SendMessageW(m_list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(m_list, LB_RESETCONTENT, 0, 0);
    SendMessageW(m_list, LB_INITSTORAGE, items, 0);
}

// The window's own redraw switch, which the list box's leaves alone, hides it from drawing
// while the list box takes its items in.
Win32ListRefill::~Win32ListRefill() {
    DefWindowProcW(m_list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(m_list, WM_SETREDRAW, TRUE, 0);
    DefWindowProcW(m_list, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(m_list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

}  // namespace toolkit::win32
