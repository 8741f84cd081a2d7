#pragma once

#include <functional>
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
class Window;
class WindowToolkit;
}  // namespace toolkit

namespace editing {

// The small dialog a slot button opens in edit mode: Clear empties the slot at once, Edit
// starts the program picker. It is modeless, so several slots' choosers may be open. It opens
// with the focus on Clear; Escape closes it, as its close box does.
class SlotChooser {
public:
    static constexpr std::string_view caption = "Edit Vornic Button";

    SlotChooser(toolkit::WindowToolkit& toolkit, const store::SlotStore& store, bar::BarWindow& bar,
                store::SlotNumber slot);
    ~SlotChooser();

    void show();

    // Edit was clicked: the edit goes on with the picker.
    std::function<void()> onEdit;

private:
    void clearClicked();
    void editClicked();

    const store::SlotStore& m_store;
    bar::BarWindow& m_bar;
    const store::SlotNumber m_slot;
    std::unique_ptr<toolkit::Window> m_window;
    EditEnding m_ending;
};

}  // namespace editing
