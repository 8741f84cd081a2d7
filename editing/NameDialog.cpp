#include "editing/NameDialog.h"

#include <array>
#include <string>

#include "bar/BarWindow.h"
#include "editing/SlotForm.h"
#include "editing/StoreErrorMessage.h"
#include "store/SlotStore.h"
#include "toolkit/CommandButton.h"
#include "toolkit/ControlDesign.h"
#include "toolkit/TextBox.h"
#include "toolkit/Window.h"
#include "toolkit/WindowToolkit.h"

namespace editing {

namespace {

using toolkit::Alignment;
using toolkit::ControlKind;

constexpr SlotForm form{
    .names = {"Form10", "Form14", "Form16", "Form17", "Form18", "Form19", "Form20", "Form21"},
    .caption = "",
    .rect = {1725, 1665, 6105, 2895},
    .border = toolkit::Border::None,
    .taskbar = toolkit::TaskbarPresence::Hidden,
};

constexpr auto controls = std::to_array<toolkit::ControlDesign>({
    {"Label1",
     ControlKind::Label,
     {120, 120, 5895, 375},
     "Enter the name you want on your vornic bar.",
     SlotForm::bold12,
     Alignment::Centre},
    {"Frame1", ControlKind::Frame, {120, 480, 5775, 135}},
    {"Label2",
     ControlKind::Label,
     {120, 720, 5895, 375},
     "Note:  Only 14 characters can fit on each vornic button.",
     SlotForm::regular12,
     Alignment::Centre},
    {.name = "Text1",
     .kind = ControlKind::TextBox,
     .rect = {1920, 1320, 2415, 375},
     .accessibleName = "Name for the button"},
    {"Command1", ControlKind::CommandButton, {2520, 2040, 1215, 615}, "OK", SlotForm::bold12},
});

}  // namespace

NameDialog::NameDialog(toolkit::WindowToolkit& toolkit, const store::SlotStore& store,
                       bar::BarWindow& bar, store::SlotNumber slot)
    : m_store(store),
      m_bar(bar),
      m_slot(slot),
      m_window(toolkit.createWindow(form.designFor(slot), controls)),
      m_name(m_window->textBox("Text1")),
      m_ending(bar, *m_window) {
    m_window->commandButton("Command1").onClick = [this] { okClicked(); };
    // OK is the dialog's only button, so Return in the box means it.
    m_name.onEnter = [this] { okClicked(); };
    // Leaving the dialog ends the edit with the button's old name, though the slot's new
    // program is stored already.
    m_window->onCancel = [this] { m_ending.endEdit(); };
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
        m_ending.showWriteFailure(written.error(), StoreAction::SaveName, name);
        return;
    }
    m_bar.setSlotCaption(m_slot, name);
    m_ending.endEdit();
}

}  // namespace editing
