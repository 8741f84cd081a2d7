#pragma once

#include <filesystem>

#include "bench/ScratchFolder.h"

namespace bench {

// A scratch folder with three folders in it, each of the given number of empty files:
// "programs", of which every tenth file is executable and none matches "*.EXE;*.BAT";
// "all-match", where every file matches that pattern; and "elsewhere", which is empty.
class BigFolder {
public:
    static constexpr int executableEvery = 10;

    explicit BigFolder(int files);

    const std::filesystem::path& root() const { return m_scratch.path(); }
    std::filesystem::path programs() const { return root() / "programs"; }
    std::filesystem::path allMatching() const { return root() / "all-match"; }
    std::filesystem::path elsewhere() const { return root() / "elsewhere"; }
    int files() const { return m_files; }
    int executables() const { return (m_files + executableEvery - 1) / executableEvery; }

private:
    ScratchFolder m_scratch;
    int m_files;
};

}  // namespace bench
