#include "editing/ProgramDrop.h"

#include <utility>

#include "bar/BarWindow.h"
#include "editing/SlotDialogs.h"
#include "editing/StoreErrorMessage.h"
#include "launch/DroppedProgram.h"
#include "store/SlotStore.h"
#include "toolkit/Window.h"

namespace editing {

ProgramDrop::ProgramDrop(const store::SlotStore& store, bar::BarWindow& bar, SlotDialogs& dialogs)
    : m_store(store), m_bar(bar), m_dialogs(dialogs) {}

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
void ProgramDrop::storeProgram(store::SlotNumber slot, const launch::DroppedProgram& program) {
    const auto written = m_store.writePath(slot, program.commandLine());
    if (!written) {
        StoreErrorMessage::show(m_bar.window(), written.error(), StoreAction::SaveDroppedProgram,
                                program.commandLine(),
                                [this, slot, program](toolkit::MessageChoice choice) {
                                    writeFailureAnswered(slot, program, choice);
                                });
        return;
    }
    m_dialogs.showNameDialog(slot, program.name());
    m_bar.hide();
}

// There is no dialog to mend anything in, so Try Again writes again at once.
void ProgramDrop::writeFailureAnswered(store::SlotNumber slot,
                                       const launch::DroppedProgram& program,
                                       toolkit::MessageChoice choice) {
    if (choice == toolkit::MessageChoice::TryAgain) {
        storeProgram(slot, program);
        return;
    }
    m_bar.setEditMode(bar::EditMode::Off);
}

void ProgramDrop::refuse(const std::string& message) {
    m_bar.window().showMessage(EditingMessages::title, message);
}

}  // namespace editing
