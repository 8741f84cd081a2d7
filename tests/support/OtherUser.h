#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace support {

// Files and links of another user, for the tests of which record file is trusted. Only root
// may give a file away; CI runs as root, and root trusts only what root owns.
class OtherUser {
public:
    static constexpr uid_t id = 4242;
    static constexpr gid_t group = 4242;

    static bool canGiveAway();
    // Gives the file, folder or link itself to the other user and group.
    static void giveAway(const std::filesystem::path& path);
    // The account name of a user, as the bar names a file's owner.
    static std::string accountName(uid_t user);
};

}  // namespace support
