#pragma once

#include "toolkit/LaunchFeedback.h"

namespace toolkit::win32 {

// Tells the desktop that a program is starting. For now it announces nothing: Windows shows
// its own feedback for a program started with a window.
class Win32LaunchFeedback final : public LaunchFeedback {
public:
    std::unique_ptr<LaunchSequence> announce(std::string_view name,
                                             std::string_view binary) override;
};

}  // namespace toolkit::win32
