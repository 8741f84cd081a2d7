#pragma once

#include <expected>
#include <span>
#include <string>
#include <string_view>

namespace store {
class SlotNumber;
class SlotStore;
struct PathReading;
}  // namespace store

namespace launch {
class ProgramStarter;
}  // namespace launch

namespace toolkit {
class LaunchFeedback;
}  // namespace toolkit

namespace bar {

enum class LaunchFailure {
    PathUnreadable,  // no record file, a read error, or a cleared slot
    Untrusted,       // the record file may not say what runs
    StartFailed,     // an empty path, a missing file, or a file that is not a program
    TooLong,         // the further arguments make a command line longer than the system takes
};

// Starts the program stored for a slot. It reads the path afresh at every launch, so a
// change another program made to the record file is seen at once. The desktop is told of
// each start before it happens, so it can show that something is on its way.
class SlotLauncher {
public:
    SlotLauncher(const store::SlotStore& store, const launch::ProgramStarter& starter,
                 toolkit::LaunchFeedback& feedback);

    // caption is the slot button's, which names the start to the desktop; files are passed
    // to the program as further arguments, each one as it is.
    [[nodiscard]] std::expected<void, LaunchFailure> launchSlot(
        store::SlotNumber slot, std::string_view caption,
        std::span<const std::string> files = {}) const;

    // Whether files dropped on the slot can go to its program: it has one, and neither its
    // text nor the files keep it from starting with them. A start that fails for any other
    // cause, a command line too long among them, shows only when it is tried.
    bool takesFiles(store::SlotNumber slot, std::span<const std::string> files) const;

    // The name of the program file that a stored text starts.
    static std::string binaryNameOf(std::string_view commandLine);
    // Whether the program that a text starts is given by a path, rather than by a name looked
    // up on PATH, and is not there.
    static bool startsMissingFile(std::string_view commandLine);
    // The reading of a stored path to start: the first whose program is there, else the
    // likeliest. readings is never empty.
    static const store::PathReading& readingToStart(std::span<const store::PathReading> readings);

private:
    const store::SlotStore& m_store;
    const launch::ProgramStarter& m_starter;
    toolkit::LaunchFeedback& m_feedback;
};

}  // namespace bar
