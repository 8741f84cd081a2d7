#pragma once

#include <memory>
#include <string_view>

#include "editing/EditEnding.h"
#include "store/SlotNumber.h"

namespace bar {
class BarWindow;
}

namespace store {
class SlotStore;
}

namespace toolkit {
class TextBox;
class Window;
class WindowToolkit;
}  // namespace toolkit

namespace editing {

// The last step of an edit: the user types the button's name, and OK stores it, puts it on
// the button, ends edit mode and brings the bar back. Like the picker it has no border.
// Escape gives the edit up, as Give Up after a failed OK does: the program just stored stays
// the slot's, and the button keeps its old name.
class NameDialog {
public:
    NameDialog(toolkit::WindowToolkit& toolkit, const store::SlotStore& store, bar::BarWindow& bar,
               store::SlotNumber slot);
    ~NameDialog();

    void show();
    // Shows the dialog with a name already in the box, selected, so that one OK keeps it
    // and typing replaces it.
    void showWithName(std::string_view name);

private:
    void okClicked();

    const store::SlotStore& m_store;
    bar::BarWindow& m_bar;
    const store::SlotNumber m_slot;
    std::unique_ptr<toolkit::Window> m_window;
    toolkit::TextBox& m_name;
    EditEnding m_ending;
};

}  // namespace editing
