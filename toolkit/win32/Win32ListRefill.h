#pragma once

#include <windows.h>

#include <cstddef>

namespace toolkit::win32 {

// A list box's items replaced with its drawing off, and the whole list, scroll bar included,
// drawn once at the next paint when the object goes. A list box draws its scroll bar at once
// when its drawing is turned back on, which under Wine costs as much as drawing the whole
// list; so for that moment the window itself counts as not shown.
class Win32ListRefill {
public:
    // Empties the list.
    explicit Win32ListRefill(HWND list, std::size_t items);
    ~Win32ListRefill();
    Win32ListRefill(const Win32ListRefill&) = delete;
    Win32ListRefill& operator=(const Win32ListRefill&) = delete;

private:
    HWND m_list;
};

}  // namespace toolkit::win32
