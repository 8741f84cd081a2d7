/*
 * Writes a name for every slot and then a path for slot 1 alone, through the store class the bar
 * reads with; the first failed write ends it with an exception.
 */
#include "bench/BenchSlots.h"

#include <stdexcept>

#include "store/SlotNumber.h"
#include "store/SlotStore.h"

namespace bench {

void BenchSlots::writeRecordFile(std::string_view firstProgram) {
    const store::SlotStore store;
    for (const store::SlotNumber slot : store::SlotNumber::all()) {
        if (!store.writeName(slot, names[slot.index()])) {
            throw std::runtime_error("cannot write the record file");
        }
    }
    if (!store.writePath(store::SlotNumber(1), firstProgram)) {
        throw std::runtime_error("cannot write the record file");
    }
}

}  // namespace bench
