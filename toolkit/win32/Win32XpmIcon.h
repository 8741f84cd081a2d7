#pragma once

#include <span>

#include "toolkit/win32/Win32Handle.h"

namespace toolkit::win32 {

// An icon of the system made from the program's XPM pictures, as the program gives them: the
// picture of the asked size, or the largest where none has it, with "None" transparent.
class Win32XpmIcon {
public:
    static IconHandle create(std::span<const char* const* const> pictures, int size);
};

}  // namespace toolkit::win32
