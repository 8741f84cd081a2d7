/*
 * Answers each announcement with a sequence that has an empty startup id and does nothing when
 * started, so a caller can take the same steps on Windows as elsewhere.
 */
#include "toolkit/win32/Win32LaunchFeedback.h"

#include "toolkit/LaunchSequence.h"

namespace toolkit::win32 {

namespace {

class UnannouncedLaunch final : public LaunchSequence {
public:
    std::string startupId() const override { return {}; }
    void started() override {}
};

}  // namespace

std::unique_ptr<LaunchSequence> Win32LaunchFeedback::announce(std::string_view /*name*/,
                                                              std::string_view /*binary*/) {
    return std::make_unique<UnannouncedLaunch>();
}

}  // namespace toolkit::win32
