#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "launch/LaunchPlan.h"
#include "store/RecordFileError.h"
#include "store/SlotNumber.h"

namespace store {
class SlotStore;
}

namespace toolkit {
class CheckBox;
class CommandButton;
class FileWatcher;
enum class Side;
class Window;
class WindowToolkit;
struct DropItems;
enum class DropAnswer;
}  // namespace toolkit

namespace bar {

class SlotLauncher;

enum class EditMode { Off, On };

// The main window (Form1): eight slot buttons under the edit-mode check box. Outside edit
// mode a click launches the slot's program; in edit mode it opens the slot's chooser.
// The bar keeps no copy of names or paths besides the button captions, which it reads again
// whenever the record file changes, so that they follow what another bar or program wrote.
//
// The digit keys 1 to 8 act as a click on their slot. A program dropped on a slot in edit
// mode becomes its program; files dropped on it outside edit mode are opened with its
// program. Each button's tooltip shows the stored program, read when it is asked for.
//
// In edit mode the buttons are arranged by dragging one onto another, or by Ctrl+Left and
// Ctrl+Right, which swaps the two slots, name and program.
//
// A record file that another user controls still gives the captions, but its buttons start
// nothing; the bar says why when it first shows, and at the first start refused after the
// file changed.
//
// A reading of the captions that failed, as while another program holds the file or after it
// was removed, is tried again at the user's next act on the bar (coming back to it, resting
// the pointer on a button, a click, a key or a drag), before anything starts. A button whose
// caption was not read from the file as it is starts nothing.
class BarWindow {
public:
    static constexpr std::string_view title = "Vornic Bar ";

    BarWindow(toolkit::WindowToolkit& toolkit, const store::SlotStore& store,
              const SlotLauncher& launcher);
    ~BarWindow();
    BarWindow(const BarWindow&) = delete;
    BarWindow& operator=(const BarWindow&) = delete;

    void setSlotCaption(store::SlotNumber slot, std::string_view caption);
    // Shows every name as the record file now holds it, as after a change that the file saw.
    void reloadCaptions() { loadCaptions(); }
    void setEditMode(EditMode mode);
    EditMode editMode() const;
    void show();
    void hide();
    void minimize();
    // The bar's window, for messages shown over it.
    toolkit::Window& window() { return *m_window; }

    // Opens the slot's chooser; wired up by whoever owns the choosers.
    std::function<void(store::SlotNumber)> onEditSlot;
    // A program file was dropped on the slot in edit mode; wired up likewise.
    std::function<void(store::SlotNumber, const std::string& file)> onProgramDropped;
    // In edit mode the user moved the first slot's button to the second's place, by a drag or
    // by Ctrl+Left or Ctrl+Right; wired up likewise, to swap them in the record file.
    std::function<void(store::SlotNumber from, store::SlotNumber to)> onSwapSlots;

    // The two slots changed places in the record file: their captions show it, and the
    // keyboard focus goes with the moved button.
    void slotsSwapped(store::SlotNumber from, store::SlotNumber to);
    // Puts the names that the record file holds now on the buttons.
    void loadCaptions();

    // What a slot button's tooltip says: the stored program and the slot's key.
    std::string slotDescription(store::SlotNumber slot) const;

private:
    using Clock = std::chrono::steady_clock;

    void fileChanged();
    bool catchUpOnCaptions();
    std::optional<std::string> distrustMessage() const;
    void tellDistrust();
    void slotClicked(store::SlotNumber slot);
    std::function<void()> slotPressed(store::SlotNumber slot);
    void digitPressed(int digit);
    toolkit::DropAnswer dragEntered(store::SlotNumber slot, const toolkit::DropItems& items);
    void dropped(store::SlotNumber slot, const toolkit::DropItems& items);
    std::optional<launch::LaunchPlan> filesPlan(store::SlotNumber slot,
                                                const toolkit::DropItems& items) const;
    void draggedOnto(store::SlotNumber slot, const toolkit::CommandButton& target);
    void moveKeyPressed(store::SlotNumber slot, toolkit::Side side);
    void swapSlots(store::SlotNumber from, store::SlotNumber to);
    bool launchedJustNow(store::SlotNumber slot) const;
    void launchSlot(store::SlotNumber slot, const store::Result<launch::LaunchPlan>& plan);
    void launch(store::SlotNumber slot, const launch::LaunchPlan& plan, std::size_t fileCount);
    void closed();

    toolkit::WindowToolkit& m_toolkit;
    const store::SlotStore& m_store;
    const SlotLauncher& m_launcher;
    std::unique_ptr<toolkit::Window> m_window;
    toolkit::CheckBox& m_editModeBox;
    std::unique_ptr<toolkit::FileWatcher> m_recordFile;
    std::array<toolkit::CommandButton*, store::SlotNumber::count> m_slotButtons{};
    // When each slot last started its program, so that a double click starts it once.
    std::array<std::optional<Clock::time_point>, store::SlotNumber::count> m_lastLaunches{};
    // Whether the bar was shown before, and so has checked the record file's trust once.
    bool m_shownBefore = false;
    // Whether every caption was read from the record file as it is now.
    bool m_captionsRead = false;
    // How often the captions were read: a slot read at a press serves its click only where
    // they were not read again since, as after a change of the file.
    unsigned m_captionReadings = 0;
    // Whether the user was told why the record file is not trusted since it last changed.
    bool m_distrustTold = false;
    // Hidden until it first shows, and during an edit.
    enum class Visibility { Hidden, Shown } m_visibility = Visibility::Hidden;
};

}  // namespace bar
