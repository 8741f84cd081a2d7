#pragma once

#include <expected>

namespace store {
class SlotNumber;
class SlotStore;
}  // namespace store

namespace toolkit {
class ProgramStarter;
}

namespace bar {

enum class LaunchFailure {
    PathUnreadable,  // no record file, a read error, or a cleared slot
    StartFailed,     // an empty path, a missing file, or a file that is not a program
};

// Starts the program stored for a slot. It reads the path afresh at every launch, so a
// change another program made to the record file is seen at once.
class SlotLauncher {
public:
    SlotLauncher(const store::SlotStore& store, const toolkit::ProgramStarter& starter);

    [[nodiscard]] std::expected<void, LaunchFailure> launchSlot(store::SlotNumber slot) const;

private:
    const store::SlotStore& m_store;
    const toolkit::ProgramStarter& m_starter;
};

}  // namespace bar
