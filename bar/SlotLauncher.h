#pragma once

#include <expected>
#include <span>
#include <string>
#include <string_view>

#include "launch/LaunchPlan.h"
#include "store/RecordFileError.h"
#include "store/SlotStore.h"

namespace store {
class SlotNumber;
}  // namespace store

namespace launch {
class ProgramStarter;
}  // namespace launch

namespace toolkit {
class LaunchFeedback;
}  // namespace toolkit

namespace bar {

enum class LaunchFailure {
    StartFailed,  // an empty path, a missing file, or a file that is not a program
    TooLong,      // the further arguments make a command line longer than the system takes
    TooLongForInterpreter,  // or longer than the command interpreter reads, for a batch file
    Untrusted,              // the program is one that another user could have put there
};

// Starts the program stored for a slot, in two steps: plan() reads the stored text afresh,
// once per action, so that a change another program made to the record file is seen at once,
// and works out what it starts; launch() starts that plan. The desktop is told of each start
// before it happens, so it can show that something is on its way.
class SlotLauncher {
public:
    SlotLauncher(const store::SlotStore& store, const launch::ProgramStarter& starter,
                 toolkit::LaunchFeedback& feedback);

    // What the slot starts with the files as further arguments, each one as it is. What is
    // read to be shown may come from a record file that is not trusted; what is read to run
    // may not.
    [[nodiscard]] store::Result<launch::LaunchPlan> plan(
        store::SlotNumber slot, store::ReadFor purpose,
        std::span<const std::string> files = {}) const;

    // caption is the slot button's, which names the start to the desktop.
    [[nodiscard]] std::expected<void, LaunchFailure> launch(const launch::LaunchPlan& plan,
                                                            std::string_view caption) const;

    // Whether files dropped on the slot can go to the plan's program: it has one, and neither
    // its text nor the files keep it from starting with them. A start that fails for any other
    // cause, a command line too long among them, shows only when it is tried.
    static bool takesFiles(const launch::LaunchPlan& plan);

private:
    const store::SlotStore& m_store;
    const launch::ProgramStarter& m_starter;
    toolkit::LaunchFeedback& m_feedback;
};

}  // namespace bar
