#include "bar/BarWindow.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>

#include "bar/BarMessages.h"
#include "bar/SlotLauncher.h"
#include "launch/DroppedFile.h"
#include "launch/DroppedProgram.h"
#include "platform/PathText.h"
#include "store/SlotStore.h"
#include "toolkit/CheckBox.h"
#include "toolkit/CommandButton.h"
#include "toolkit/ControlDesign.h"
#include "toolkit/DropItems.h"
#include "toolkit/FileWatcher.h"
#include "toolkit/Window.h"
#include "toolkit/WindowDesign.h"
#include "toolkit/WindowToolkit.h"

namespace bar {

namespace {

namespace fs = std::filesystem;

using toolkit::ControlKind;

constexpr toolkit::WindowDesign form{
    .name = "Form1",
    .caption = BarWindow::title,
    .rect = {780, 1350, 8685, 1260},
    .border = toolkit::Border::Sizable,
    .taskbar = toolkit::TaskbarPresence::Shown,
};

// In focus order: the slot buttons first, then the check box.
constexpr auto controls = std::to_array<toolkit::ControlDesign>({
    {"Command1", ControlKind::CommandButton, {120, 720, 855, 495}},
    {"Command2", ControlKind::CommandButton, {1200, 720, 855, 495}},
    {"Command3", ControlKind::CommandButton, {2280, 720, 855, 495}},
    {"Command4", ControlKind::CommandButton, {3360, 720, 855, 495}},
    {"Command5", ControlKind::CommandButton, {4440, 720, 855, 495}},
    {"Command6", ControlKind::CommandButton, {5520, 720, 855, 495}},
    {"Command7", ControlKind::CommandButton, {6600, 720, 855, 495}},
    {"Command8", ControlKind::CommandButton, {7680, 720, 855, 495}},
    {"Check1",
     ControlKind::CheckBox,
     {120, 0, 3735, 315},
     "Check box and select a Vornic Button to edit."},
});

std::string slotButtonName(store::SlotNumber slot) {
    return "Command" + std::to_string(slot.value());
}

// A drop is taken whole or not at all: one item that is no real local file spoils it.
bool isFilesOnly(const toolkit::DropItems& items) {
    return !items.localFiles.empty() && !items.hasOtherItems &&
           std::ranges::all_of(items.localFiles, launch::DroppedFile::isLocalFileOrFolder);
}

bool isOneProgram(const toolkit::DropItems& items) {
    return items.localFiles.size() == 1 && isFilesOnly(items) &&
           launch::DroppedProgram::mayBeProgram(items.localFiles.front());
}

// A field in a form that no name has, cleared or cut short by the end of the file, was read
// all the same; only a file that could not be opened or read leaves its caption unread.
bool wasRead(const store::Result<std::string>& name) {
    using Kind = store::RecordFileError::Kind;
    return name || name.error().kind() == Kind::BadRecordLength ||
           (name.error().kind() == Kind::ReadWrite && !name.error().cause());
}

}  // namespace

BarWindow::BarWindow(toolkit::WindowToolkit& toolkit, const store::SlotStore& store,
                     const SlotLauncher& launcher)
    : m_toolkit(toolkit),
      m_store(store),
      m_launcher(launcher),
      m_window(toolkit.createWindow(form, controls)),
      m_editModeBox(m_window->checkBox("Check1")) {
    for (const store::SlotNumber slot : store::SlotNumber::all()) {
        toolkit::CommandButton& button = m_window->commandButton(slotButtonName(slot));
        button.onClick = [this, slot] { slotClicked(slot); };
        button.onPress = [this, slot] { return slotPressed(slot); };
        button.onDragEnter = [this, slot](const toolkit::DropItems& items) {
            return dragEntered(slot, items);
        };
        button.onDrop = [this, slot](const toolkit::DropItems& items) { dropped(slot, items); };
        button.describe = [this, slot] {
            catchUpOnCaptions();
            return slotDescription(slot);
        };
        button.mayBeDragged = [this] { return editMode() == EditMode::On; };
        button.onDraggedOnto = [this, slot](const toolkit::CommandButton& target) {
            draggedOnto(slot, target);
        };
        button.onMoveKey = [this, slot](toolkit::Side side) { moveKeyPressed(slot, side); };
        m_slotButtons[slot.index()] = &button;
    }
    m_window->onClose = [this] { closed(); };
    m_window->onDigitKey = [this](int digit) { digitPressed(digit); };
    m_window->onActivate = [this] { catchUpOnCaptions(); };
    // The one time that the bar makes a missing file unasked. Where that fails, the captions
    // stay empty, as for any file that cannot be read, so the failure needs no word here.
    (void)m_store.makeFile();
    // Watched before the names are read, so that no change in between goes unseen.
    m_recordFile = toolkit.watchFile(store.fileName());
    m_recordFile->onChange = [this] { fileChanged(); };
    loadCaptions();
    m_slotButtons.front()->setFocus();
}

BarWindow::~BarWindow() = default;

void BarWindow::fileChanged() {
    m_distrustTold = false;
    loadCaptions();
}

// A name that cannot be read, whatever the reason, leaves an empty caption. Only reads: a
// change the file saw is never written back, so two bars never answer each other, and a file
// that went stays gone until someone makes it again.
void BarWindow::loadCaptions() {
    ++m_captionReadings;
    const auto names = m_store.loadNames();
    bool allRead = true;
    for (const store::SlotNumber slot : store::SlotNumber::all()) {
        const auto& name = names.at(slot.index());
        allRead = allRead && wasRead(name);
        setSlotCaption(slot, name.value_or(std::string()));
    }
    m_captionsRead = allRead;
}

// Reads the captions again where the last reading failed, since no news of the file may come
// when a lock goes or a passing fault ends. Says whether the captions were read before: where
// they were not, the user acted on what the buttons showed then, which is no ground to start.
bool BarWindow::catchUpOnCaptions() {
    if (m_captionsRead) {
        return true;
    }
    loadCaptions();
    return false;
}

// Every access checks the file again; this check only finds the words for the user. Any other
// failure leaves empty captions and says nothing, as at every start.
std::optional<std::string> BarWindow::distrustMessage() const {
    const auto trusted = m_store.checkTrust();
    if (trusted || trusted.error().kind() != store::RecordFileError::Kind::Untrusted) {
        return std::nullopt;
    }
    std::error_code unknown;  // a folder removed meanwhile: the bare name must do
    const fs::path file = fs::absolute(m_store.fileName(), unknown);
    return BarMessages::untrustedFile(
        trusted.error(), platform::PathText::utf8(unknown ? m_store.fileName() : file));
}

// A file that lost the bar's trust after the start, or changed and is still not trusted, says
// why at the first start it refuses, not at every one.
void BarWindow::tellDistrust() {
    if (m_distrustTold) {
        return;
    }
    if (const auto message = distrustMessage()) {
        m_window->showMessage(BarMessages::title, *message);
        m_distrustTold = true;
    }
}

// A second press soon after a launch is taken for the rest of a double click, or for
// impatience, and starts nothing more; choosers are not guarded, as they open only once.
void BarWindow::slotClicked(store::SlotNumber slot) {
    const bool captionsRead = catchUpOnCaptions();
    if (editMode() == EditMode::On) {
        if (onEditSlot) {
            onEditSlot(slot);
        }
        return;
    }
    if (captionsRead && !launchedJustNow(slot)) {
        launchSlot(slot, m_launcher.plan(slot, store::ReadFor::Running));
    }
}

// A press that may become a launch reads the slot while the button is held, which a person's
// click gives time for, so that its release starts the program at once. What the release
// starts is still what one reading found: a reading made before the file last changed is
// dropped, and the click reads the file afresh.
std::function<void()> BarWindow::slotPressed(store::SlotNumber slot) {
    if (editMode() == EditMode::On || !m_captionsRead || launchedJustNow(slot)) {
        return nullptr;
    }
    return [this, slot, plan = m_launcher.plan(slot, store::ReadFor::Running),
            readings = m_captionReadings] {
        if (readings != m_captionReadings || editMode() == EditMode::On) {
            slotClicked(slot);
        } else {
            launchSlot(slot, plan);
        }
    };
}

void BarWindow::digitPressed(int digit) {
    if (digit >= store::SlotNumber::first && digit <= store::SlotNumber::last) {
        slotClicked(store::SlotNumber(digit));
    }
}

// In edit mode a slot takes one program; outside it, files to open with its program, which
// a slot without one refuses at once rather than after the drop, as it does while the captions
// were not read from the file as it is.
toolkit::DropAnswer BarWindow::dragEntered(store::SlotNumber slot,
                                           const toolkit::DropItems& items) {
    if (m_visibility == Visibility::Hidden) {
        return toolkit::DropAnswer::Refuse;  // posted to it during an edit, which it would upset
    }
    const bool captionsRead = catchUpOnCaptions();
    if (editMode() == EditMode::On) {
        return isOneProgram(items) ? toolkit::DropAnswer::Accept : toolkit::DropAnswer::Refuse;
    }
    return captionsRead && filesPlan(slot, items) ? toolkit::DropAnswer::Accept
                                                  : toolkit::DropAnswer::Refuse;
}

// A drop the drag's cursor refused, should one arrive anyway, does nothing. The record file
// is read once for the drop: what was checked is what starts.
void BarWindow::dropped(store::SlotNumber slot, const toolkit::DropItems& items) {
    if (m_visibility == Visibility::Hidden) {
        return;
    }
    const bool captionsRead = catchUpOnCaptions();
    if (editMode() == EditMode::On) {
        if (isOneProgram(items) && onProgramDropped) {
            onProgramDropped(slot, items.localFiles.front());
        }
        return;
    }
    if (!captionsRead) {
        return;
    }
    if (const auto plan = filesPlan(slot, items)) {
        launch(slot, *plan, items.localFiles.size());
    }
}

// What the slot starts with the dropped files, where it takes them.
std::optional<launch::LaunchPlan> BarWindow::filesPlan(store::SlotNumber slot,
                                                       const toolkit::DropItems& items) const {
    if (!isFilesOnly(items)) {
        return std::nullopt;
    }
    auto plan = m_launcher.plan(slot, store::ReadFor::Running, items.localFiles);
    if (!plan || !SlotLauncher::takesFiles(*plan)) {
        return std::nullopt;
    }
    return std::move(*plan);
}

void BarWindow::draggedOnto(store::SlotNumber slot, const toolkit::CommandButton& target) {
    for (const store::SlotNumber other : store::SlotNumber::all()) {
        if (m_slotButtons[other.index()] == &target) {
            swapSlots(slot, other);
        }
    }
}

// The first and the last button have no neighbour beyond them.
void BarWindow::moveKeyPressed(store::SlotNumber slot, toolkit::Side side) {
    const int neighbour = slot.value() + (side == toolkit::Side::Left ? -1 : 1);
    if (editMode() == EditMode::On && neighbour >= store::SlotNumber::first &&
        neighbour <= store::SlotNumber::last) {
        swapSlots(slot, store::SlotNumber(neighbour));
    }
}

void BarWindow::swapSlots(store::SlotNumber from, store::SlotNumber to) {
    if (from != to && onSwapSlots) {
        onSwapSlots(from, to);
    }
}

// Edit mode stays on, so that several swaps can follow one another.
void BarWindow::slotsSwapped(store::SlotNumber from, store::SlotNumber to) {
    for (const store::SlotNumber slot : {from, to}) {
        setSlotCaption(slot, m_store.loadName(slot).value_or(std::string()));
    }
    m_slotButtons[to.index()]->setFocus();
}

bool BarWindow::launchedJustNow(store::SlotNumber slot) const {
    const std::optional<Clock::time_point>& last = m_lastLaunches[slot.index()];
    return last && Clock::now() - *last < m_toolkit.doubleClickInterval();
}

// A record file that may not say what runs tells why, as far as the user has not heard it.
void BarWindow::launchSlot(store::SlotNumber slot, const store::Result<launch::LaunchPlan>& plan) {
    if (plan) {
        launch(slot, *plan, 0);
    } else if (plan.error().kind() == store::RecordFileError::Kind::Untrusted) {
        tellDistrust();
    }
}

// A slot that launches nothing fails silently: the bar simply stays as it is. Only what the
// drop cursor and the tooltip could not say before is told of: files too many to pass on,
// and a program that may not run.
void BarWindow::launch(store::SlotNumber slot, const launch::LaunchPlan& plan,
                       std::size_t fileCount) {
    const std::string caption = m_slotButtons[slot.index()]->caption();
    const auto launched = m_launcher.launch(plan, caption);
    if (launched) {
        m_lastLaunches[slot.index()] = Clock::now();
        minimize();
        return;
    }
    switch (launched.error()) {
        case LaunchFailure::TooLong:
            m_window->showMessage(BarMessages::title, BarMessages::tooManyFiles(fileCount));
            break;
        case LaunchFailure::TooLongForInterpreter:
            m_window->showMessage(BarMessages::title,
                                  BarMessages::tooManyFilesForInterpreter(fileCount));
            break;
        case LaunchFailure::Untrusted:
            m_window->showMessage(BarMessages::title,
                                  BarMessages::untrustedProgram(*plan.distrust, plan.program));
            break;
        case LaunchFailure::StartFailed:
            break;
    }
}

// The bar keeps no copy of the path, so the store is asked each time. It shows the reading
// that a click would start.
std::string BarWindow::slotDescription(store::SlotNumber slot) const {
    const auto plan = m_launcher.plan(slot, store::ReadFor::Showing);
    if (!plan && plan.error().kind() != store::RecordFileError::Kind::BadRecordLength) {
        return BarMessages::unreadableSlot(store::SlotStore::defaultFileName, slot);
    }
    if (!plan || plan->reading.text.empty()) {
        return BarMessages::emptySlot(slot);  // a cleared slot's length is out of bounds
    }
    ProgramMark mark = ProgramMark::None;
    if (plan->seemsMissing()) {
        mark = ProgramMark::NotFound;
    } else if (plan->state == launch::PlanState::Untrusted) {
        mark = ProgramMark::NotTrusted;
    }
    return BarMessages::slotProgram(plan->reading.shown, mark, slot);
}

void BarWindow::closed() { m_toolkit.quit(); }

void BarWindow::setSlotCaption(store::SlotNumber slot, std::string_view caption) {
    m_slotButtons[slot.index()]->setCaption(caption);
}

void BarWindow::setEditMode(EditMode mode) {
    m_editModeBox.setValue(mode == EditMode::On ? toolkit::CheckState::Checked
                                                : toolkit::CheckState::Unchecked);
}

EditMode BarWindow::editMode() const {
    return m_editModeBox.value() == toolkit::CheckState::Checked ? EditMode::On : EditMode::Off;
}

void BarWindow::show() {
    m_visibility = Visibility::Shown;
    m_window->show();
    // The file's trust is first checked once the window is on its way to the screen, since
    // only the message about it needs the answer.
    if (!m_shownBefore) {
        m_shownBefore = true;
        tellDistrust();
    }
}

void BarWindow::hide() {
    m_visibility = Visibility::Hidden;
    m_window->hide();
}

void BarWindow::minimize() { m_window->minimize(); }

}  // namespace bar
