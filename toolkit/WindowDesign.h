#pragma once

#include <string_view>

#include "toolkit/TwipRect.h"

namespace toolkit {

enum class Border {
    Sizable,  // title bar, minimize, maximize and close boxes, the program's icon
    None,     // no title bar: the user can neither move nor close the window
};

enum class TaskbarPresence { Shown, Hidden };

// How a window looks from outside. The rectangle's position is the window's outer top-left
// corner; its size is the client area, so the controls placed in it are never cut off.
struct WindowDesign {
    std::string_view name;
    std::string_view caption;
    TwipRect rect;
    Border border = Border::Sizable;
    TaskbarPresence taskbar = TaskbarPresence::Shown;
};

}  // namespace toolkit
