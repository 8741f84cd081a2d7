#include "toolkit/qt/QtDrives.h"

#include <QStorageInfo>

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

#include "toolkit/qt/QtConversions.h"

namespace toolkit::qt {

namespace {

constexpr std::array<std::string_view, 5> systemTrees = {"/proc", "/sys", "/dev", "/run", "/snap"};
// The closing slash means that only mounts below this folder match, not the folder itself.
constexpr std::string_view removableMedia = "/run/media/";

// The kernel's file systems that hold no user's files. GLib's guess of which mounts to show
// (g_unix_mount_guess_should_display) would spare this list, but it hides the root, /home and
// every data volume outside /media and the home folder, such as one mounted on /mnt.
constexpr std::array<std::string_view, 24> pseudoTypes = {
    "autofs",     "binfmt_misc", "bpf",      "cgroup",   "cgroup2", "configfs",
    "debugfs",    "devpts",      "devtmpfs", "efivarfs", "fusectl", "hugetlbfs",
    "mqueue",     "nsfs",        "proc",     "pstore",   "ramfs",   "rpc_pipefs",
    "securityfs", "squashfs",    "sysfs",    "tmpfs",    "tracefs", "overlay"};

// Matches whole path components: "/dev/shm" is under "/dev", but "/development" is not, since the
// character after the tree must be a slash.
bool isUnder(std::string_view path, std::string_view tree) {
    return path == tree ||
           (path.starts_with(tree) && path.size() > tree.size() && path[tree.size()] == '/');
}

QtDrives::Drive driveFrom(const QStorageInfo& volume) {
    const std::string root = QtConversions::fromQString(volume.rootPath());
    std::string label = QtConversions::fromQString(volume.name());
    return {root, label};
}

// A QString holds no bytes that are not UTF-8, so Qt is asked about the nearest ancestor that
// it can name; that is on the same drive unless a mount point's own name is not UTF-8.
std::string nameableByQt(std::string_view path) {
    std::filesystem::path folder{std::string(path)};
    // A name that changes on the way to QString and back is not UTF-8. With a byte 0xFF in the
    // name of "b", "/mnt/b/c" climbs past "b" to "/mnt". The second test ends the climb at "/",
    // which has no parent to move to.
    while (QtConversions::fromQString(QtConversions::toQString(folder.native())) !=
               folder.native() &&
           folder.has_relative_path()) {
        folder = folder.parent_path();
    }
    return folder.native();
}

}  // namespace

bool QtDrives::isBrowsable(std::string_view root, std::string_view fileSystemType) {
    // The order of the tests matters. The root is accepted before its type is looked at, so a
    // system running on an overlay still shows it.
    if (root == "/") {
        return true;
    }
    // Has to come before the system trees, as "/run" among them would otherwise reject removable
    // media.
    if (root.starts_with(removableMedia)) {
        return true;
    }
    if (std::ranges::any_of(systemTrees,
                            [&](std::string_view tree) { return isUnder(root, tree); })) {
        return false;
    }
    return std::ranges::find(pseudoTypes, fileSystemType) == pseudoTypes.end();
}

std::vector<QtDrives::Drive> QtDrives::mounted() {
    std::vector<Drive> drives;
    const std::string current = driveOf(currentFolder());
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const Drive drive = driveFrom(volume);
        const std::string type = volume.fileSystemType().toStdString();
        // The current drive skips the readiness and type tests, so the list can show where the
        // user is.
        const bool wanted =
            drive.root == current || (volume.isReady() && isBrowsable(drive.root, type));
        // Several volumes may be mounted at one point; the first that Qt reports is kept.
        const bool known =
            std::ranges::any_of(drives, [&](const Drive& d) { return d.root == drive.root; });
        if (wanted && !known) {
            drives.push_back(drive);
        }
    }
    // Qt's list may lack the current drive, which then joins without a label.
    if (std::ranges::none_of(drives, [&](const Drive& d) { return d.root == current; })) {
        drives.push_back({current, {}});
    }
    // Sorted by the bytes of the mount point, so "/" precedes "/home".
    std::ranges::sort(drives, {}, &Drive::root);
    return drives;
}

std::string QtDrives::driveOf(std::string_view path) {
    const QStorageInfo volume(QtConversions::toQString(nameableByQt(path)));
    // Where Qt finds no volume, as for a path that does not exist, the root stands in.
    if (!volume.isValid()) {
        return "/";
    }
    return QtConversions::fromQString(volume.rootPath());
}

// QDir's current path would replace the bytes of a name that are not UTF-8.
std::string QtDrives::currentFolder() {
    std::error_code error;
    // With an error code the call does not throw when the folder has been removed.
    const std::filesystem::path current = std::filesystem::current_path(error);
    return error ? std::string() : current.native();
}

}  // namespace toolkit::qt
