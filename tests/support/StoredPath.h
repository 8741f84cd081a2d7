#pragma once

#include <string>

#include "store/RecordFileError.h"
#include "store/SlotNumber.h"

namespace store {
class SlotStore;
}

namespace support {

// A slot's stored path as the tests check it: the reading that a start tries first, on Linux
// its bytes exactly as stored, which fails for a file not trusted; and the same path as the
// bar shows it, which a file not trusted still gives.
class StoredPath {
public:
    static store::Result<std::string> read(const store::SlotStore& store, store::SlotNumber slot);
    static store::Result<std::string> shown(const store::SlotStore& store, store::SlotNumber slot);
};

}  // namespace support
