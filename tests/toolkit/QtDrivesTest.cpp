/*
 * Checks which mounted file systems count as drives, first with a table of mount roots and types
 * given straight to the predicate, then against the mounts of the machine the test runs on.
 */
#include "toolkit/qt/QtDrives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using toolkit::qt::QtDrives;

// The last row guards against matching by bare prefix: /devices begins with the letters of /dev,
// yet it is an ordinary ext4 mount and stays browsable.
TEST(QtDrivesTest, OnlyFileSystemsAUserBrowsesAreDrives) {
    const struct {
        const char* root;
        const char* type;
        bool browsable;
    } cases[] = {
        {"/", "ext4", true},
        {"/", "overlay", true},
        {"/home", "btrfs", true},
        {"/mnt/data", "xfs", true},
        {"/run/media/ann/USB STICK", "vfat", true},
        {"/boot/efi", "vfat", true},
        {"/proc", "proc", false},
        {"/sys/fs/cgroup", "cgroup2", false},
        {"/dev/shm", "tmpfs", false},
        {"/run/user/1000", "tmpfs", false},
        {"/tmp", "tmpfs", false},
        {"/snap/core22/1033", "squashfs", false},
        {"/devices", "ext4", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QtDrives::isBrowsable(c.root, c.type), c.browsable) << c.root << " " << c.type;
    }
}

TEST(QtDrivesTest, TheCurrentDirectorysDriveIsAlwaysListed) {
    const std::string current = QtDrives::driveOf(std::filesystem::current_path().string());
    const auto drives = QtDrives::mounted();
    // Only membership is checked, since the rest of the list depends on the machine.
    EXPECT_TRUE(std::ranges::any_of(drives, [&](const auto& d) { return d.root == current; }));
}

}  // namespace
