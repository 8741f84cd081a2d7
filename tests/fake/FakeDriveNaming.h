#pragma once

#include "toolkit/DriveNaming.h"

namespace fake {

class FakeToolkit;

// The fake toolkit's drives, each known by its root, which ends in the path separator.
class FakeDriveNaming final : public toolkit::DriveNaming {
public:
    explicit FakeDriveNaming(const FakeToolkit& toolkit);

    bool isDrive(std::string_view text) const override;
    std::string driveOf(std::string_view path) const override;
    std::string rootOf(std::string_view drive) const override;
    std::string firstFolderOf(std::string_view drive) const override;
    std::string topOf(std::string_view path) const override;
    std::string normalized(std::string_view path) const override;

private:
    const FakeToolkit& m_toolkit;
};

}  // namespace fake
