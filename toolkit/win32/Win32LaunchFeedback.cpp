#include "toolkit/win32/Win32LaunchFeedback.h"

#include "toolkit/UnannouncedLaunch.h"

namespace toolkit::win32 {

std::unique_ptr<LaunchSequence> Win32LaunchFeedback::announce(std::string_view /*name*/,
                                                              std::string_view /*binary*/) {
    return std::make_unique<UnannouncedLaunch>();
}

}  // namespace toolkit::win32
