#pragma once

#include "toolkit/DriveNaming.h"

namespace toolkit::qt {

// Drives as mount points, each its own root; the folder list shows every path from "/" down.
class QtDriveNaming final : public DriveNaming {
public:
    bool isDrive(std::string_view text) const override;
    std::string driveOf(std::string_view path) const override;
    std::string rootOf(std::string_view drive) const override;
    std::string firstFolderOf(std::string_view drive) const override;
    std::string topOf(std::string_view path) const override;
    std::string normalized(std::string_view path) const override;
};

}  // namespace toolkit::qt
