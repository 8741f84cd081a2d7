#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string_view>

#include "store/SlotNumber.h"

namespace store {
class SlotStore;
}

namespace toolkit {
class CheckBox;
class CommandButton;
class Window;
class WindowToolkit;
}  // namespace toolkit

namespace bar {

class SlotLauncher;

enum class EditMode { Off, On };

// The main window (Form1): eight slot buttons under the edit-mode check box. Outside edit
// mode a click launches the slot's program; in edit mode it opens the slot's chooser.
// The bar keeps no copy of names or paths besides the button captions.
class BarWindow {
public:
    static constexpr std::string_view title = "Vornic Bar ";

    BarWindow(toolkit::WindowToolkit& toolkit, const store::SlotStore& store,
              const SlotLauncher& launcher);
    ~BarWindow();
    BarWindow(const BarWindow&) = delete;
    BarWindow& operator=(const BarWindow&) = delete;

    void setSlotCaption(store::SlotNumber slot, std::string_view caption);
    void setEditMode(EditMode mode);
    EditMode editMode() const;
    void show();
    void hide();
    void minimize();

    // Opens the slot's chooser; wired up by whoever owns the choosers.
    std::function<void(store::SlotNumber)> onEditSlot;

private:
    void loadCaptions(const store::SlotStore& store);
    void slotClicked(store::SlotNumber slot);
    void launchSlot(store::SlotNumber slot);
    void closed();

    toolkit::WindowToolkit& m_toolkit;
    const SlotLauncher& m_launcher;
    std::unique_ptr<toolkit::Window> m_window;
    toolkit::CheckBox& m_editModeBox;
    std::array<toolkit::CommandButton*, store::SlotNumber::count> m_slotButtons{};
};

}  // namespace bar
