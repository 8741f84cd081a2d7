#pragma once

#include "toolkit/LaunchFeedback.h"

namespace toolkit::qt {

// Tells the desktop that a program is starting. For now it announces nothing: a started
// program comes up without the desktop's busy cursor.
class QtLaunchFeedback final : public LaunchFeedback {
public:
    std::unique_ptr<LaunchSequence> announce(std::string_view name,
                                             std::string_view binary) override;
};

}  // namespace toolkit::qt
