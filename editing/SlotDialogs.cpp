/*
 * Routes each step of a slot's edit to that slot's own dialog, making the dialog on first use and
 * reusing it afterwards. The chooser leads to the picker, and the picker or a stored drop leads to
 * the name dialog, through handlers that call back into this object.
 */
#include "editing/SlotDialogs.h"

#include <optional>
#include <string_view>

#include "editing/NameDialog.h"
#include "editing/ProgramDrop.h"
#include "editing/ProgramPicker.h"
#include "editing/SlotChooser.h"
#include "editing/SlotSwap.h"

namespace editing {

SlotDialogs::SlotDialogs(toolkit::WindowToolkit& toolkit, const store::SlotStore& store,
                         bar::BarWindow& bar)
    : m_toolkit(toolkit),
      m_store(store),
      m_bar(bar),
      m_programDrop(std::make_unique<ProgramDrop>(store, bar)),
      m_slotSwap(std::make_unique<SlotSwap>(store, bar)) {
    m_programDrop->onStored = [this](store::SlotNumber slot, std::string_view name) {
        showNameDialog(slot, name);
    };
}

// Defaulted here, where the dialog types are complete, because the header only declares them and
// unique_ptr needs the full type to delete.
SlotDialogs::~SlotDialogs() = default;

void SlotDialogs::showChooser(store::SlotNumber slot) {
    auto& chooser = m_choosers[slot.index()];
    if (!chooser) {
        chooser = std::make_unique<SlotChooser>(m_toolkit, m_store, m_bar, slot);
        // Set once, when the chooser is made; the slot is captured by value because the handler
        // outlives this call.
        chooser->onEdit = [this, slot] { showPicker(slot); };
    }
    chooser->show();
}

void SlotDialogs::showPicker(store::SlotNumber slot) {
    auto& picker = m_pickers[slot.index()];
    if (!picker) {
        picker = std::make_unique<ProgramPicker>(m_toolkit, m_store, m_bar, slot);
        picker->onPicked = [this, slot](std::optional<std::string_view> name) {
            // An empty optional means there is no name to offer, which differs from a name that is
            // an empty string.
            if (name) {
                showNameDialog(slot, *name);
            } else {
                showNameDialog(slot);
            }
        };
    }
    picker->show();
}

void SlotDialogs::showNameDialog(store::SlotNumber slot) { nameDialog(slot).show(); }

void SlotDialogs::showNameDialog(store::SlotNumber slot, std::string_view name) {
    nameDialog(slot).showWithName(name);
}

void SlotDialogs::programDropped(store::SlotNumber slot, const std::string& file) {
    m_programDrop->programDropped(slot, file);
}

void SlotDialogs::swapSlots(store::SlotNumber from, store::SlotNumber to) {
    m_slotSwap->swap(from, to);
}

NameDialog& SlotDialogs::nameDialog(store::SlotNumber slot) {
    auto& dialog = m_nameDialogs[slot.index()];
    if (!dialog) {
        dialog = std::make_unique<NameDialog>(m_toolkit, m_store, m_bar, slot);
    }
    return *dialog;
}

}  // namespace editing
