#pragma once

#include <string>

#include "toolkit/LaunchSequence.h"

namespace toolkit {

// A program start that the desktop is not told of, where it has no way to be told or the
// way failed: the program gets no startup ID, and nothing waits for its window.
class UnannouncedLaunch final : public LaunchSequence {
public:
    std::string startupId() const override;
    void started() override;
};

}  // namespace toolkit
