#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/LaunchFeedback.h"

namespace fake {

class FakeToolkit;

// Records every announced program start, so that a test can check what the desktop was told.
class FakeLaunchFeedback final : public toolkit::LaunchFeedback {
public:
    enum class Outcome { Announced, Started, Cancelled };

    struct Sequence {
        std::string name;
        std::string binary;
        std::string startupId;
        Outcome outcome = Outcome::Announced;
    };

    explicit FakeLaunchFeedback(FakeToolkit& toolkit);

    std::unique_ptr<toolkit::LaunchSequence> announce(std::string_view name,
                                                      std::string_view binary) override;

    // In the order they were announced.
    const std::vector<Sequence>& sequences() const { return m_sequences; }

private:
    friend class FakeLaunchSequence;
    void settle(std::size_t index, Outcome outcome);

    FakeToolkit& m_toolkit;
    std::vector<Sequence> m_sequences;
};

}  // namespace fake
