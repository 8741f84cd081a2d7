#pragma once

#include <filesystem>

#include "bench/ScratchFolder.h"

namespace bench {

// A scratch folder with two folders in it: "programs", holding the given number of empty
// files of which every tenth is executable, and "elsewhere", which is empty.
class BigFolder {
public:
    static constexpr int executableEvery = 10;

    explicit BigFolder(int files);

    const std::filesystem::path& root() const { return m_scratch.path(); }
    std::filesystem::path programs() const { return root() / "programs"; }
    std::filesystem::path elsewhere() const { return root() / "elsewhere"; }
    int files() const { return m_files; }
    int executables() const { return (m_files + executableEvery - 1) / executableEvery; }

private:
    ScratchFolder m_scratch;
    int m_files;
};

}  // namespace bench
