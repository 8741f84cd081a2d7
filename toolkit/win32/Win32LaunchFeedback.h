#pragma once

#include "toolkit/LaunchFeedback.h"

namespace toolkit::win32 {

// Tells the desktop that a program is starting. On Windows there is nothing to announce
// beforehand: the program starter asks for the system's busy cursor, which lasts until the
// program shows its first window, and lets that window take the foreground.
class Win32LaunchFeedback final : public LaunchFeedback {
public:
    std::unique_ptr<LaunchSequence> announce(std::string_view name,
                                             std::string_view binary) override;
};

}  // namespace toolkit::win32
