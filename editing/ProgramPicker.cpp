#include "editing/ProgramPicker.h"

#include <array>

#include "editing/EditingMessages.h"
#include "editing/ProgramDrop.h"
#include "editing/SlotForm.h"
#include "editing/StoreErrorMessage.h"
#include "launch/DroppedProgram.h"
#include "platform/PathSeparator.h"
#include "store/SlotStore.h"
#include "toolkit/ApplicationsPlace.h"
#include "toolkit/CommandButton.h"
#include "toolkit/ControlDesign.h"
#include "toolkit/DriveList.h"
#include "toolkit/FileList.h"
#include "toolkit/FolderList.h"
#include "toolkit/TextBox.h"
#include "toolkit/Window.h"
#include "toolkit/WindowToolkit.h"

namespace editing {

namespace {

using toolkit::Alignment;
using toolkit::ControlKind;
using toolkit::Visibility;

constexpr SlotForm form{
    .names = {"Form2", "Form3", "Form4", "Form5", "Form6", "Form7", "Form8", "Form9"},
    .caption = "",
    .rect = {1575, 1665, 6255, 3960},
    .border = toolkit::Border::None,
    .taskbar = toolkit::TaskbarPresence::Hidden,
};

// The constructor looks its controls up by these names, so a name changed here must change there
// too. Text1 only carries the picked path: its rectangle overlaps the OK button's, from 3120 to
// 3735 across and 3120 to 3375 down, so it has to move before it can be made visible.
constexpr auto controls = std::to_array<toolkit::ControlDesign>({
    {"Label1",
     ControlKind::Label,
     {240, 0, 5895, 735},
     "Please locate the executable program you would like to add to the Vornic Bar.",
     SlotForm::bold12,
     Alignment::Centre},
    {.name = "File1",
     .kind = ControlKind::FileList,
     .rect = {840, 1080, 2055, 1620},
     .accessibleName = "Files in the folder"},
    {.name = "Drive1",
     .kind = ControlKind::DriveList,
     .rect = {3120, 720, 2535, 315},
     .accessibleName = "Drive"},
    {.name = "Dir1",
     .kind = ControlKind::FolderList,
     .rect = {3120, 1080, 2535, 1605},
     .accessibleName = "Folders"},
    {.name = "Text1",
     .kind = ControlKind::TextBox,
     .rect = {3120, 3000, 2535, 375},
     .visibility = Visibility::Hidden,
     .accessibleName = "Path of the picked program"},
    {"Command1", ControlKind::CommandButton, {2520, 3120, 1215, 615}, "OK", SlotForm::bold12},
});

}  // namespace

ProgramPicker::ProgramPicker(toolkit::WindowToolkit& toolkit, const store::SlotStore& store,
                             bar::BarWindow& bar, store::SlotNumber slot)
    : m_store(store),
      m_slot(slot),
      m_window(toolkit.createWindow(form.designFor(slot), controls)),
      m_drives(m_window->driveList("Drive1")),
      m_folders(m_window->folderList("Dir1")),
      m_files(m_window->fileList("File1")),
      m_pickedPath(m_window->textBox("Text1")),
      m_ending(bar, *m_window) {
    m_drives.onChange = [this] { driveChanged(); };
    m_folders.onChange = [this] { folderChanged(); };
    m_files.onClick = [this] { fileClicked(); };
    m_window->commandButton("Command1").onClick = [this] { okClicked(); };
    // Leaving the picker ends the edit without a change.
    m_window->onCancel = [this] { m_ending.endEdit(); };
}

ProgramPicker::~ProgramPicker() = default;

// Applications may have come or gone since the picker was last shown in the Applications
// place, whose list is read again; a folder's files are read whenever the folder is opened.
void ProgramPicker::show() {
    if (toolkit::ApplicationsPlace::is(m_files.folder())) {
        m_files.setFolder(m_files.folder());
    }
    m_window->show();
}

std::string ProgramPicker::joinPath(std::string_view folder, std::string_view file) {
    std::string path(folder);
    if (path.empty() || path.back() != platform::pathSeparator) {
        path.push_back(platform::pathSeparator);
    }
    path.append(file);
    return path;
}

// A drive that cannot be read leaves the folder list where it was, without a message;
// the folder list raises the folder change itself when it moves.
void ProgramPicker::driveChanged() {
    // Set here as well as in folderChanged, because a drive that cannot be read raises no folder
    // change, and the pattern would then not come into force.
    m_files.setPattern(programPattern);
    (void)m_folders.setPath(m_drives.currentDrive());
}

void ProgramPicker::folderChanged() {
    m_files.setPattern(programPattern);
    m_files.setFolder(m_folders.path());
}

void ProgramPicker::fileClicked() {
    const std::string application = m_files.selectedApplication();
    m_pickedFrom = application.empty() ? PickedFrom::Folder : PickedFrom::Applications;
    m_pickedPath.setText(application.empty() ? joinPath(m_files.folder(), m_files.selectedFile())
                                             : application);
}

// A path that cannot be stored keeps the picker open with a message; nothing is stored. So
// does no path at all, since an empty one would wipe the slot's program, and a program that
// could never start by its path, which a drop of it would refuse too.
void ProgramPicker::okClicked() {
    const std::string path = m_pickedPath.text();
    if (path.empty()) {
        m_window->showMessage(EditingMessages::title, EditingMessages::nothingPicked);
        return;
    }
    if (m_pickedFrom == PickedFrom::Applications) {
        applicationPicked(path);
        return;
    }
    if (const auto refusal = launch::DroppedProgram::pathRefusal(path)) {
        m_window->showMessage(EditingMessages::title, EditingMessages::dropRefused(path, *refusal));
        return;
    }
    if (const auto written = m_store.writePath(m_slot, path); !written) {
        m_ending.showWriteFailure(written.error(), StoreAction::SaveProgram, path);
        return;
    }
    if (onPicked) {
        onPicked(std::nullopt);
    }
    m_window->hide();
}

// The application's file is taken exactly as a drop of it would be; what a drop refuses keeps
// the picker open with the drop's message, and nothing is stored.
void ProgramPicker::applicationPicked(const std::string& file) {
    const auto program = ProgramDrop::read(file);
    if (!program) {
        m_window->showMessage(EditingMessages::title, program.error());
        return;
    }
    if (const auto written = m_store.writePath(m_slot, program->commandLine()); !written) {
        m_ending.showWriteFailure(written.error(), StoreAction::SaveProgram,
                                  program->commandLine());
        return;
    }
    if (onPicked) {
        onPicked(program->name());
    }
    m_window->hide();
}

}  // namespace editing
