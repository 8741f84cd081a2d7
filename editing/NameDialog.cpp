#include "editing/NameDialog.h"

#include <array>
#include <string>

#include "bar/BarWindow.h"
#include "editing/StoreErrorMessage.h"
#include "store/SlotStore.h"
#include "toolkit/CommandButton.h"
#include "toolkit/ControlDesign.h"
#include "toolkit/TextBox.h"
#include "toolkit/Window.h"
#include "toolkit/WindowDesign.h"
#include "toolkit/WindowToolkit.h"

namespace editing {

namespace {

using toolkit::Alignment;
using toolkit::ControlKind;
using toolkit::FontWeight;

constexpr std::array<std::string_view, store::SlotNumber::count> formNames = {
    "Form10", "Form14", "Form16", "Form17", "Form18", "Form19", "Form20", "Form21"};

constexpr toolkit::Font bold12{.points = 12, .weight = FontWeight::Bold};
constexpr toolkit::Font regular12{.points = 12, .weight = FontWeight::Regular};

constexpr auto controls = std::to_array<toolkit::ControlDesign>({
    {"Label1",
     ControlKind::Label,
     {120, 120, 5895, 375},
     "Enter the name you want on your vornic bar.",
     bold12,
     Alignment::Centre},
    {"Frame1", ControlKind::Frame, {120, 480, 5775, 135}},
    {"Label2",
     ControlKind::Label,
     {120, 720, 5895, 375},
     "Note:  Only 14 characters can fit on each vornic button.",
     regular12,
     Alignment::Centre},
    {.name = "Text1",
     .kind = ControlKind::TextBox,
     .rect = {1920, 1320, 2415, 375},
     .accessibleName = "Name for the button"},
    {"Command1", ControlKind::CommandButton, {2520, 2040, 1215, 615}, "OK", bold12},
});

toolkit::WindowDesign formFor(store::SlotNumber slot) {
    return {
        .name = formNames[slot.index()],
        .caption = "",
        .rect = {1725, 1665, 6105, 2895},
        .border = toolkit::Border::None,
        .taskbar = toolkit::TaskbarPresence::Hidden,
    };
}

}  // namespace

NameDialog::NameDialog(toolkit::WindowToolkit& toolkit, const store::SlotStore& store,
                       bar::BarWindow& bar, store::SlotNumber slot)
    : m_store(store),
      m_bar(bar),
      m_slot(slot),
      m_window(toolkit.createWindow(formFor(slot), controls)),
      m_name(m_window->textBox("Text1")) {
    m_window->commandButton("Command1").onClick = [this] { okClicked(); };
    // OK is the dialog's only button, so Return in the box means it.
    m_name.onEnter = [this] { okClicked(); };
    m_window->onCancel = [this] { giveUp(); };
}

NameDialog::~NameDialog() = default;

void NameDialog::show() { m_window->show(); }

void NameDialog::showWithName(std::string_view name) {
    m_name.setText(name);
    m_name.selectAll();
    m_window->show();
}

// The name is taken exactly as typed. One that cannot be stored keeps the dialog open with
// a message; the text box keeps it whole, so the user can shorten it.
void NameDialog::okClicked() {
    const std::string name = m_name.text();
    if (const auto written = m_store.writeName(m_slot, name); !written) {
        StoreErrorMessage::show(
            *m_window, written.error(), StoreAction::SaveName, name,
            [this](toolkit::MessageChoice choice) { writeFailureAnswered(choice); });
        return;
    }
    m_bar.setSlotCaption(m_slot, name);
    m_bar.setEditMode(bar::EditMode::Off);
    m_bar.show();
    m_window->hide();
}

// Trying again leaves the dialog as it is, for another OK.
void NameDialog::writeFailureAnswered(toolkit::MessageChoice choice) {
    if (choice == toolkit::MessageChoice::GiveUp) {
        giveUp();
    }
}

// The edit ends here, by Escape or after a failed write: the bar comes back out of edit mode
// with its captions as they were, though the slot's new program is stored already.
void NameDialog::giveUp() {
    m_bar.setEditMode(bar::EditMode::Off);
    m_bar.show();
    m_window->hide();
}

}  // namespace editing
