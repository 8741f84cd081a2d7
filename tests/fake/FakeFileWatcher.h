#pragma once

#include <filesystem>

#include "toolkit/FileWatcher.h"

namespace fake {

class FakeToolkit;

// A watch that the test itself sets off, through FakeToolkit::fileChanged, where the real
// backends would hear from the system.
class FakeFileWatcher final : public toolkit::FileWatcher {
public:
    FakeFileWatcher(FakeToolkit& owner, std::filesystem::path file);
    ~FakeFileWatcher() override;
    FakeFileWatcher(const FakeFileWatcher&) = delete;
    FakeFileWatcher& operator=(const FakeFileWatcher&) = delete;

    const std::filesystem::path& file() const { return m_file; }

private:
    FakeToolkit& m_owner;
    const std::filesystem::path m_file;
};

}  // namespace fake
