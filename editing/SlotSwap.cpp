#include "editing/SlotSwap.h"

#include "bar/BarWindow.h"
#include "editing/StoreErrorMessage.h"
#include "store/SlotStore.h"
#include "toolkit/Window.h"

namespace editing {

SlotSwap::SlotSwap(const store::SlotStore& store, bar::BarWindow& bar)
    : m_store(store), m_bar(bar) {}

void SlotSwap::swap(store::SlotNumber from, store::SlotNumber to) {
    const auto swapped = m_store.swapSlots(from, to);
    if (!swapped) {
        StoreErrorMessage::show(m_bar.window(), swapped.error(), StoreAction::SwapSlots, {},
                                [this, from, to](toolkit::MessageChoice choice) {
                                    failureAnswered(from, to, choice);
                                });
        return;
    }
    m_bar.slotsSwapped(from, to);
}

// The file holds its old bytes after a failed swap, or, where they could not all be put
// back, what it holds is what the buttons had better show.
void SlotSwap::failureAnswered(store::SlotNumber from, store::SlotNumber to,
                               toolkit::MessageChoice choice) {
    if (choice == toolkit::MessageChoice::TryAgain) {
        swap(from, to);
        return;
    }
    m_bar.loadCaptions();
}

}  // namespace editing
