/*
 * Swaps two slots in the store first and tells the bar only once that has succeeded.
 */
#include "editing/SlotSwap.h"

#include "bar/BarWindow.h"
#include "store/SlotStore.h"

namespace editing {

SlotSwap::SlotSwap(const store::SlotStore& store, bar::BarWindow& bar)
    : m_store(store), m_bar(bar), m_ending(bar, bar.window(), GiveUp::KeepsEditMode) {}

void SlotSwap::swap(store::SlotNumber from, store::SlotNumber to) {
    const auto swapped = m_store.swapSlots(from, to);
    if (!swapped) {
        // No name or path goes with a swap, so the text is empty. A retry that fails comes back
        // here and reports again.
        m_ending.showWriteFailure(swapped.error(), StoreAction::SwapSlots, {},
                                  [this, from, to] { swap(from, to); });
        return;
    }
    m_bar.slotsSwapped(from, to);
}

}  // namespace editing
