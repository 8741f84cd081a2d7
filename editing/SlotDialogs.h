#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "store/SlotNumber.h"

namespace bar {
class BarWindow;
}

namespace store {
class SlotStore;
}

namespace toolkit {
class WindowToolkit;
}

namespace editing {

class NameDialog;
class ProgramDrop;
class ProgramPicker;
class SlotChooser;
class SlotSwap;

// Holds each slot's chooser, picker and name dialog. Each is created the first time it is
// shown and then kept, hidden, with whatever its controls hold, until the program ends.
// The dialogs' own handlers do the work; the order of the edit chain, which dialog follows
// which, is set here, as each is made.
class SlotDialogs {
public:
    SlotDialogs(toolkit::WindowToolkit& toolkit, const store::SlotStore& store,
                bar::BarWindow& bar);
    ~SlotDialogs();
    SlotDialogs(const SlotDialogs&) = delete;
    SlotDialogs& operator=(const SlotDialogs&) = delete;

    void showChooser(store::SlotNumber slot);
    void showPicker(store::SlotNumber slot);
    void showNameDialog(store::SlotNumber slot);
    void showNameDialog(store::SlotNumber slot, std::string_view name);
    // A program file dropped on the slot in edit mode.
    void programDropped(store::SlotNumber slot, const std::string& file);
    // The user moved a slot's button to another's place on the bar.
    void swapSlots(store::SlotNumber from, store::SlotNumber to);

private:
    NameDialog& nameDialog(store::SlotNumber slot);

    template <typename Dialog>
    using PerSlot = std::array<std::unique_ptr<Dialog>, store::SlotNumber::count>;

    toolkit::WindowToolkit& m_toolkit;
    const store::SlotStore& m_store;
    bar::BarWindow& m_bar;
    PerSlot<SlotChooser> m_choosers;
    PerSlot<ProgramPicker> m_pickers;
    PerSlot<NameDialog> m_nameDialogs;
    std::unique_ptr<ProgramDrop> m_programDrop;
    std::unique_ptr<SlotSwap> m_slotSwap;
};

}  // namespace editing
