#include "editing/SlotChooser.h"

#include <array>

#include "bar/BarWindow.h"
#include "editing/SlotForm.h"
#include "store/SlotStore.h"
#include "toolkit/CommandButton.h"
#include "toolkit/ControlDesign.h"
#include "toolkit/Window.h"
#include "toolkit/WindowToolkit.h"

namespace editing {

namespace {

using toolkit::Alignment;
using toolkit::ControlKind;

// Below the bar's frame, with room for a title bar as tall as any system draws, rather than
// over the bar's buttons: the bar stays usable while a chooser is open, and once it came to
// the front it would cover the chooser's title bar and its close box.
constexpr SlotForm form{
    .names = {"Form12", "Form13", "Form15", "Form22", "Form23", "Form24", "Form25", "Form26"},
    .caption = SlotChooser::caption,
    .rect = {1575, 3240, 6270, 3450},
    .border = toolkit::Border::Sizable,
    .taskbar = toolkit::TaskbarPresence::Shown,
};

constexpr auto controls = std::to_array<toolkit::ControlDesign>({
    {"Label1",
     ControlKind::Label,
     {0, 480, 6255, 495},
     "Choose One",
     SlotForm::bold12,
     Alignment::Centre},
    {"Frame1", ControlKind::Frame, {240, 1080, 5895, 135}},
    {"Command1",
     ControlKind::CommandButton,
     {720, 1800, 1695, 975},
     "Clear Vornic Button",
     SlotForm::bold12},
    {"Command2",
     ControlKind::CommandButton,
     {3960, 1800, 1575, 975},
     "Edit Vornic Button",
     SlotForm::bold12},
});

}  // namespace

SlotChooser::SlotChooser(toolkit::WindowToolkit& toolkit, const store::SlotStore& store,
                         bar::BarWindow& bar, store::SlotNumber slot)
    : m_store(store),
      m_bar(bar),
      m_slot(slot),
      m_window(toolkit.createWindow(form.designFor(slot), controls)),
      m_ending(bar, *m_window) {
    m_window->commandButton("Command1").onClick = [this] { clearClicked(); };
    m_window->commandButton("Command2").onClick = [this] { editClicked(); };
    // Escape leaves it as its close box does, with nothing changed.
    m_window->onCancel = [this] { m_window->hide(); };
}

SlotChooser::~SlotChooser() = default;

// It opens with the focus on Clear every time, wherever the user left it, so that the same
// keys always do the same thing.
void SlotChooser::show() {
    m_window->commandButton("Command1").setFocus();
    m_window->show();
}

// A failed clear changes nothing, on the bar or in the file: the chooser stays and says why,
// and its close box is the way out. A cleared slot's button shows what the bar shows for it
// at every reading of the file, no caption, rather than the blanks that the clear returns:
// the bar's reading of the names is the one writer of a cleared caption.
void SlotChooser::clearClicked() {
    if (const auto cleared = m_store.clearSlot(m_slot); !cleared) {
        m_ending.showWriteFailure(cleared.error(), StoreAction::ClearSlot);
        return;
    }
    m_bar.reloadCaptions();
    m_ending.endEdit();
}

void SlotChooser::editClicked() {
    if (onEdit) {
        onEdit();
    }
    m_bar.hide();
    m_window->hide();
}

}  // namespace editing
