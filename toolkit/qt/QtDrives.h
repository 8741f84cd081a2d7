#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace toolkit::qt {

// The drives of a system without drive letters: the mounted file systems a user browses,
// each known by its mount point.
class QtDrives {
public:
    struct Drive {
        std::string root;   // the mount point
        std::string label;  // empty where the volume has none
    };

    // The root, home or data volumes and removable media; never the kernel's pseudo file
    // systems. The drive of the current directory is always among them.
    static std::vector<Drive> mounted();
    // The mount point of the drive that holds the path.
    static std::string driveOf(std::string_view path);
    // The process's current folder in its own bytes, or empty when it has none any more.
    static std::string currentFolder();
    static bool isBrowsable(std::string_view root, std::string_view fileSystemType);
};

}  // namespace toolkit::qt
