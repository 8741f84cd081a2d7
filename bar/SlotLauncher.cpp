#include "bar/SlotLauncher.h"

#include "store/SlotNumber.h"
#include "store/SlotStore.h"
#include "toolkit/ProgramStarter.h"

namespace bar {

SlotLauncher::SlotLauncher(const store::SlotStore& store, const toolkit::ProgramStarter& starter)
    : m_store(store), m_starter(starter) {}

std::expected<void, LaunchFailure> SlotLauncher::launchSlot(store::SlotNumber slot) const {
    const auto path = m_store.readPath(slot);
    if (!path) {
        return std::unexpected(LaunchFailure::PathUnreadable);
    }
    if (!m_starter.startProgram(*path, toolkit::WindowStyle::NormalWithFocus)) {
        return std::unexpected(LaunchFailure::StartFailed);
    }
    return {};
}

}  // namespace bar
