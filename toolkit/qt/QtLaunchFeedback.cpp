#include "toolkit/qt/QtLaunchFeedback.h"

#include "toolkit/LaunchSequence.h"

namespace toolkit::qt {

namespace {

class UnannouncedLaunch final : public LaunchSequence {
public:
    std::string startupId() const override { return {}; }
    void started() override {}
};

}  // namespace

std::unique_ptr<LaunchSequence> QtLaunchFeedback::announce(std::string_view /*name*/,
                                                           std::string_view /*binary*/) {
    return std::make_unique<UnannouncedLaunch>();
}

}  // namespace toolkit::qt
