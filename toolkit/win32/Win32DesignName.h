#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace toolkit::win32 {

// A window's or control's designer name ("Form12", "Command1"), kept as the window property
// "VornicDesignName" that holds a global atom of the name, so that tests and accessibility
// tools in any process can tell the windows apart. Removed again with the object.
class Win32DesignName {
public:
    static constexpr const wchar_t* property = L"VornicDesignName";

    Win32DesignName(HWND window, std::string_view name);
    ~Win32DesignName();
    Win32DesignName(const Win32DesignName&) = delete;
    Win32DesignName& operator=(const Win32DesignName&) = delete;

    // The designer name of a window, or empty where it has none.
    static std::string of(HWND window);

private:
    HWND m_window;
    ATOM m_atom;
};

}  // namespace toolkit::win32
