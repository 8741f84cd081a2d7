#include "toolkit/UnannouncedLaunch.h"

namespace toolkit {

std::string UnannouncedLaunch::startupId() const { return {}; }

void UnannouncedLaunch::started() {}

}  // namespace toolkit
