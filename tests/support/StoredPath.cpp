/*
 * Both helpers ask the store for the slot's path readings and return one member of the first,
 * naming a different purpose each; a failed reading passes its error on unchanged.
 */
#include "tests/support/StoredPath.h"

#include <expected>

#include "store/PathReading.h"
#include "store/SlotStore.h"

namespace support {

store::Result<std::string> StoredPath::read(const store::SlotStore& store, store::SlotNumber slot) {
    const auto readings = store.readPathReadings(slot, store::ReadFor::Running);
    if (!readings) {
        return std::unexpected(readings.error());
    }
    // front() needs at least one reading whenever the store reports success.
    return readings->front().text;
}

store::Result<std::string> StoredPath::shown(const store::SlotStore& store,
                                             store::SlotNumber slot) {
    const auto readings = store.readPathReadings(slot, store::ReadFor::Showing);
    if (!readings) {
        return std::unexpected(readings.error());
    }
    return readings->front().shown;
}

}  // namespace support
