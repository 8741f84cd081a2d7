#pragma once

#include <sys/types.h>

#include <string>

namespace platform {

// The bar's own user and what the account database says of other users and groups. Each
// answer is looked up once and kept for the life of the process, as the trust checks ask
// the same questions at every access: a group whose members change while the bar runs keeps
// the members it had when the bar first asked.
class Accounts {
public:
    static constexpr uid_t root = 0;

    // The effective user id of the process, read once.
    static uid_t user();
    // The bar's user or root, whose files and links may say what the bar runs.
    static bool isTrustedOwner(uid_t owner);
    // The account's name, or "user N" for an id that has none.
    static const std::string& name(uid_t account);
    // A group that no account but the user's belongs to, such as the group of the user's own
    // that most systems give each account, with only the user as member.
    static bool isOwnGroup(gid_t group);
};

}  // namespace platform
