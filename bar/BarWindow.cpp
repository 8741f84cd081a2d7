#include "bar/BarWindow.h"

#include <array>
#include <string>

#include "bar/SlotLauncher.h"
#include "store/SlotStore.h"
#include "toolkit/CheckBox.h"
#include "toolkit/CommandButton.h"
#include "toolkit/ControlDesign.h"
#include "toolkit/Window.h"
#include "toolkit/WindowDesign.h"
#include "toolkit/WindowToolkit.h"

namespace bar {

namespace {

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

}  // namespace

BarWindow::BarWindow(toolkit::WindowToolkit& toolkit, const store::SlotStore& store,
                     const SlotLauncher& launcher)
    : m_toolkit(toolkit),
      m_launcher(launcher),
      m_window(toolkit.createWindow(form, controls)),
      m_editModeBox(m_window->checkBox("Check1")) {
    for (const store::SlotNumber slot : store::SlotNumber::all()) {
        toolkit::CommandButton& button = m_window->commandButton(slotButtonName(slot));
        button.onClick = [this, slot] { slotClicked(slot); };
        m_slotButtons[slot.index()] = &button;
    }
    m_window->onClose = [this] { closed(); };
    loadCaptions(store);
    m_slotButtons.front()->setFocus();
}

BarWindow::~BarWindow() = default;

// A name that cannot be read, whatever the reason, leaves an empty caption.
void BarWindow::loadCaptions(const store::SlotStore& store) {
    for (const store::SlotNumber slot : store::SlotNumber::all()) {
        setSlotCaption(slot, store.loadName(slot).value_or(std::string()));
    }
}

void BarWindow::slotClicked(store::SlotNumber slot) {
    if (editMode() == EditMode::On) {
        if (onEditSlot) {
            onEditSlot(slot);
        }
        return;
    }
    launchSlot(slot);
}

// A slot that launches nothing fails silently: the bar simply stays as it is.
void BarWindow::launchSlot(store::SlotNumber slot) {
    if (m_launcher.launchSlot(slot)) {
        minimize();
    }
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

void BarWindow::show() { m_window->show(); }

void BarWindow::hide() { m_window->hide(); }

void BarWindow::minimize() { m_window->minimize(); }

}  // namespace bar
