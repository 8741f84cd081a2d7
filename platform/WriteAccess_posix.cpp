/*
 * Decides whether other users may write what a descriptor has open. othersMayWrite asks for the
 * ACL first; without one the mode bits decide, otherwise the list's writers are held against
 * Accounts. Doubt counts as write access, so a failed read or parse yields true.
 */
#include "platform/WriteAccess.h"

#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>

#include "platform/AccessControlList.h"
#include "platform/Accounts.h"

namespace platform {

namespace {

// The attribute's bytes, nothing where there is no ACL beyond the mode, or an error number.
// A descriptor opened with O_PATH, as folders are here, answers only through /proc.
struct AttributeRead {
    std::optional<std::string> bytes;
    int error = 0;
};

ssize_t getAttribute(int descriptor, char* buffer, std::size_t size) {
    const char* const name = AccessControlList::attributeName.data();
    const ssize_t got = ::fgetxattr(descriptor, name, buffer, size);
    if (got >= 0 || errno != EBADF) {
        return got;
    }
    const std::string path = "/proc/self/fd/" + std::to_string(descriptor);
    // The /proc entry leads to the open object itself, so a file put under the same name since is
    // not read instead.
    return ::getxattr(path.c_str(), name, buffer, size);
}

AttributeRead readAttribute(int descriptor) {
    constexpr int rounds = 3;  // the ACL may change between asking its size and reading it
    for (int round = 0; round < rounds; ++round) {
        const ssize_t size = getAttribute(descriptor, nullptr, 0);
        if (size < 0) {
            // No ACL, or a file system without them, leaves the error at 0, and the caller falls
            // back on the mode.
            const bool none = errno == ENODATA || errno == ENOTSUP;
            return {.bytes = std::nullopt, .error = none ? 0 : errno};
        }
        std::string bytes(static_cast<std::size_t>(size), '\0');
        const ssize_t got = getAttribute(descriptor, bytes.data(), bytes.size());
        if (got >= 0) {
            // The value may have shrunk since its size was asked: of 44 bytes with 36 read, 8 zero
            // bytes would reach the parser.
            bytes.resize(static_cast<std::size_t>(got));
            return {.bytes = std::move(bytes)};
        }
        // ERANGE means that the value has grown, so the next round asks its size again.
        if (errno != ERANGE) {
            return {.bytes = std::nullopt, .error = errno};
        }
    }
    return {.bytes = std::nullopt, .error = ERANGE};
}

bool isOtherUser(std::uint32_t user) { return !Accounts::isTrustedOwner(user); }

bool isOtherGroup(std::uint32_t group) { return !Accounts::isOwnGroup(group); }

}  // namespace

bool WriteAccess::othersMayWriteByMode(const struct stat& status) {
    // Mode 0664 gives true only when the group is not the user's own; 0666 gives true whatever the
    // group.
    return (status.st_mode & S_IWOTH) != 0 ||
           ((status.st_mode & S_IWGRP) != 0 && !Accounts::isOwnGroup(status.st_gid));
}

bool WriteAccess::othersMayWrite(int descriptor, const struct stat& status) {
    const AttributeRead read = readAttribute(descriptor);
    if (read.error != 0) {
        return true;
    }
    if (!read.bytes) {
        return othersMayWriteByMode(status);
    }
    const auto list = AccessControlList::parse(*read.bytes);
    if (!list) {
        return true;
    }
    const AccessControlList::Writers writers = list->writers(status.st_gid);
    return writers.everyone || std::ranges::any_of(writers.users, isOtherUser) ||
           std::ranges::any_of(writers.groups, isOtherGroup);
}

}  // namespace platform
