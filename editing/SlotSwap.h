#pragma once

#include "editing/EditEnding.h"
#include "store/SlotNumber.h"

namespace bar {
class BarWindow;
}

namespace store {
class SlotStore;
}

namespace editing {

// Two slots that the user arranged on the bar change places in the record file, all or
// nothing. A swap that fails says why over the bar: Try Again swaps again, and Give Up leaves
// the bar in edit mode with the buttons as the file holds them.
class SlotSwap {
public:
    SlotSwap(const store::SlotStore& store, bar::BarWindow& bar);

    void swap(store::SlotNumber from, store::SlotNumber to);

private:
    const store::SlotStore& m_store;
    bar::BarWindow& m_bar;
    EditEnding m_ending;
};

}  // namespace editing
