#include "editing/ProgramDrop.h"

#include <filesystem>

#include "bar/BarWindow.h"
#include "editing/SlotDialogs.h"
#include "editing/StoreErrorMessage.h"
#include "launch/DroppedProgram.h"
#include "platform/PathText.h"
#include "store/SlotStore.h"
#include "toolkit/Window.h"

namespace editing {

namespace {

using launch::DropRefusal;

std::string fileNameOf(const std::string& path) {
    return platform::PathText::utf8(platform::PathText::fromUtf8(path).filename());
}

}  // namespace

ProgramDrop::ProgramDrop(const store::SlotStore& store, bar::BarWindow& bar, SlotDialogs& dialogs)
    : m_store(store), m_bar(bar), m_dialogs(dialogs) {}

void ProgramDrop::programDropped(store::SlotNumber slot, const std::string& file) {
    const auto program = launch::DroppedProgram::read(file);
    if (!program) {
        refuse(file, program.error());
        return;
    }
    storeProgram(slot, *program);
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

std::string ProgramDrop::refusalText(const std::string& file, DropRefusal refusal) {
    const std::string name = "\"" + fileNameOf(file) + "\"";
    switch (refusal) {
        case DropRefusal::NotAProgram:
            return name +
                   " is not a program the bar can start. Drop a program file, or a "
                   "shortcut to one.";
        case DropRefusal::RunsInTerminal:
            return name + " runs its program in a terminal, and the bar has none to give it.";
        case DropRefusal::BrokenEntry:
            return name + " does not lead to a program the bar can start.";
        case DropRefusal::Unrepresentable:
            return name +
                   " starts its program with an argument that a button cannot hold, "
                   "such as one with a double quote in it.";
        case DropRefusal::BatchArguments:
            return name +
                   " gives a batch file arguments, and the bar never hands a whole command "
                   "line to the command interpreter. Drop the batch file itself, or a shortcut "
                   "to it without arguments.";
        case DropRefusal::UnsafeBatchPath:
            return name +
                   " leads to a batch file whose path holds %, !, ^ or a double quote, which "
                   "the command interpreter would read as commands even inside quotes. Rename "
                   "it, or move it to a folder without them.";
    }
    return name + " cannot be a button's program.";
}

void ProgramDrop::refuse(const std::string& file, DropRefusal refusal) {
    m_bar.window().showMessage(StoreErrorMessage::title, refusalText(file, refusal));
}

}  // namespace editing
