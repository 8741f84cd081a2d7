#pragma once

#include <windows.h>

#include <string_view>

namespace toolkit::win32 {

// Gives a control the name screen readers announce where it should differ from its caption,
// through the system's dynamic annotation of accessibility properties.
class Win32AccessibleName {
public:
    static void set(HWND control, std::string_view name);
};

}  // namespace toolkit::win32
