#include "editing/ProgramDrop.h"

#include <utility>

#include "bar/BarWindow.h"
#include "editing/EditingMessages.h"
#include "launch/DroppedProgram.h"
#include "store/SlotStore.h"
#include "toolkit/Window.h"

namespace editing {

ProgramDrop::ProgramDrop(const store::SlotStore& store, bar::BarWindow& bar)
    : m_store(store), m_bar(bar), m_ending(bar, bar.window()) {}

void ProgramDrop::programDropped(store::SlotNumber slot, const std::string& file) {
    const auto program = read(file);
    if (!program) {
        refuse(program.error());
        return;
    }
    storeProgram(slot, *program);
}

std::expected<launch::DroppedProgram, std::string> ProgramDrop::read(const std::string& file) {
    auto program = launch::DroppedProgram::read(file);
    if (!program) {
        return std::unexpected(EditingMessages::dropRefused(file, program.error()));
    }
    return std::move(*program);
}

// As after the picker's OK: the bar hides and edit mode stays on until the name is given.
// There is no dialog to mend anything in, so Try Again writes again at once.
void ProgramDrop::storeProgram(store::SlotNumber slot, const launch::DroppedProgram& program) {
    if (const auto written = m_store.writePath(slot, program.commandLine()); !written) {
        m_ending.showWriteFailure(written.error(), StoreAction::SaveDroppedProgram,
                                  program.commandLine(),
                                  [this, slot, program] { storeProgram(slot, program); });
        return;
    }
    if (onStored) {
        onStored(slot, program.name());
    }
    m_bar.hide();
}

void ProgramDrop::refuse(const std::string& message) {
    m_bar.window().showMessage(EditingMessages::title, message);
}

}  // namespace editing
