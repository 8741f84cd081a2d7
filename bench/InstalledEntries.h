#pragma once

#include <filesystem>

#include "bench/ScratchFolder.h"

namespace bench {

// A data folder holding the given number of applications' desktop entries, for the
// Applications place, and an empty one to stand for the system's.
class InstalledEntries {
public:
    explicit InstalledEntries(int entries);

    // The folder that XDG_DATA_HOME names, with "applications" in it.
    std::filesystem::path dataHome() const { return m_scratch.path() / "home"; }
    // The folder that XDG_DATA_DIRS names alone.
    std::filesystem::path systemData() const { return m_scratch.path() / "system"; }
    int entries() const { return m_entries; }

private:
    ScratchFolder m_scratch;
    int m_entries;
};

}  // namespace bench
