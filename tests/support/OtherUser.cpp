/*
 * Hands files to a fixed user and group id and turns user ids into names for messages and
 * comparisons.
 */
#include "tests/support/OtherUser.h"

#include <pwd.h>
#include <unistd.h>

#include <system_error>

namespace support {

bool OtherUser::canGiveAway() { return ::geteuid() == 0; }

void OtherUser::giveAway(const std::filesystem::path& path) {
    // lchown changes a link itself, where chown would follow it to its target.
    if (::lchown(path.c_str(), id, group) != 0) {
        throw std::system_error(errno, std::system_category(), "cannot give away " + path.string());
    }
}

std::string OtherUser::accountName(uid_t user) {
    const passwd* account = ::getpwuid(user);
    return account != nullptr ? account->pw_name : "user " + std::to_string(user);
}

}  // namespace support
