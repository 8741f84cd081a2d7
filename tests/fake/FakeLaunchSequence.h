#pragma once

#include <cstddef>
#include <string>

#include "toolkit/LaunchSequence.h"

namespace fake {

class FakeLaunchFeedback;

// One announced start, which tells its feedback whether the program started or, destroyed
// before that, was cancelled.
class FakeLaunchSequence final : public toolkit::LaunchSequence {
public:
    FakeLaunchSequence(FakeLaunchFeedback& feedback, std::size_t index);
    ~FakeLaunchSequence() override;
    FakeLaunchSequence(const FakeLaunchSequence&) = delete;
    FakeLaunchSequence& operator=(const FakeLaunchSequence&) = delete;

    std::string startupId() const override;
    void started() override;

private:
    FakeLaunchFeedback& m_feedback;
    std::size_t m_index;
};

}  // namespace fake
