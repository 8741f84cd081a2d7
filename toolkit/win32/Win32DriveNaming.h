#pragma once

#include "toolkit/DriveNaming.h"

namespace toolkit::win32 {

// Drives as their letters, "C:", each with the current folder that Windows keeps for it.
class Win32DriveNaming final : public DriveNaming {
public:
    bool isDrive(std::string_view text) const override;
    std::string driveOf(std::string_view path) const override;
    std::string rootOf(std::string_view drive) const override;
    std::string firstFolderOf(std::string_view drive) const override;
    std::string topOf(std::string_view path) const override;
    std::string normalized(std::string_view path) const override;
};

}  // namespace toolkit::win32
