/*
 * Treats mount points as drives by bringing a path to one spelling and asking QtDrives which mount
 * point holds it. A path that is its own mount point is a drive.
 */
#include "toolkit/qt/QtDriveNaming.h"

#include <filesystem>

#include "toolkit/qt/QtDrives.h"

namespace toolkit::qt {

bool QtDriveNaming::isDrive(std::string_view text) const {
    const std::string path = normalized(text);
    // "/home/" becomes "/home", a drive only if a volume is mounted there. Empty text is none.
    return !path.empty() && QtDrives::driveOf(path) == path;
}

std::string QtDriveNaming::driveOf(std::string_view path) const {
    return QtDrives::driveOf(normalized(path));
}

std::string QtDriveNaming::rootOf(std::string_view drive) const { return std::string(drive); }

std::string QtDriveNaming::firstFolderOf(std::string_view drive) const { return rootOf(drive); }

std::string QtDriveNaming::topOf(std::string_view) const { return "/"; }

std::string QtDriveNaming::normalized(std::string_view path) const {
    std::string normal = std::filesystem::path(path).lexically_normal().native();
    // lexically_normal keeps a trailing slash: "/a/b/../" becomes "/a/" and then "/a" here. The
    // size test spares "/" itself.
    while (normal.size() > 1 && normal.back() == '/') {
        normal.pop_back();
    }
    return normal;
}

}  // namespace toolkit::qt
