/*
 * Answers the drive naming interface by forwarding to the static functions of Win32Drives, and
 * keeps no state of its own.
 */
#include "toolkit/win32/Win32DriveNaming.h"

#include "toolkit/win32/Win32Drives.h"

namespace toolkit::win32 {

bool Win32DriveNaming::isDrive(std::string_view text) const { return Win32Drives::isDrive(text); }

std::string Win32DriveNaming::driveOf(std::string_view path) const {
    return Win32Drives::driveOf(path);
}

std::string Win32DriveNaming::rootOf(std::string_view drive) const {
    return Win32Drives::rootOf(drive);
}

std::string Win32DriveNaming::firstFolderOf(std::string_view drive) const {
    return Win32Drives::currentFolderOf(drive);
}

std::string Win32DriveNaming::topOf(std::string_view path) const {
    // Goes by way of the drive, so the path's folders drop out: "c:\docs\a.txt" gives "C:" and
    // then "C:\".
    return Win32Drives::rootOf(Win32Drives::driveOf(path));
}

std::string Win32DriveNaming::normalized(std::string_view path) const {
    return Win32Drives::fullPath(path);
}

}  // namespace toolkit::win32
