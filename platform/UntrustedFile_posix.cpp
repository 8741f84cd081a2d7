#include "platform/UntrustedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Accounts.h"
#include "platform/Descriptor.h"
#include "platform/LinkChain.h"
#include "platform/WriteAccess.h"

namespace platform {

namespace {

template <typename T>
using Outcome = std::expected<T, UntrustedFileRefusal>;

std::unexpected<UntrustedFileRefusal> failure(UntrustedFileError error, std::string owner = {}) {
    return std::unexpected(UntrustedFileRefusal(error, std::move(owner)));
}

// Follows the path's links, each one checked, and opens what they lead to. What is plainly no
// file at the end (a device, say) is not even opened, since opening some has effects.
Outcome<Descriptor> openAtEnd(const std::string& path) {
    const auto end = LinkChain::follow(AT_FDCWD, path);
    if (!end) {
        if (end.error().foreignLink) {
            return failure(UntrustedFileError::ForeignLink, Accounts::name(end.error().linkOwner));
        }
        return failure(UntrustedFileError::CannotOpen);
    }
    struct stat named {};
    if (::fstatat(end->folder.get(), end->name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) {
        return failure(UntrustedFileError::CannotOpen);
    }
    if (!S_ISREG(named.st_mode)) {
        return failure(UntrustedFileError::NotARegularFile);
    }
    // O_NOFOLLOW: a link put there since is refused rather than followed unchecked.
    Descriptor file(::openat(end->folder.get(), end->name.c_str(),
                             O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW));
    if (!file.isOpen()) {
        return failure(UntrustedFileError::CannotOpen);
    }
    return file;
}

// What was opened has the last word: the name may lead elsewhere by now. Its size is that
// of the file as checked.
Outcome<std::size_t> checkOpened(int file, std::size_t maxBytes) {
    struct stat opened {};
    if (::fstat(file, &opened) != 0) {
        return failure(UntrustedFileError::CannotRead);
    }
    if (!S_ISREG(opened.st_mode)) {
        return failure(UntrustedFileError::NotARegularFile);
    }
    if (!Accounts::isTrustedOwner(opened.st_uid)) {
        return failure(UntrustedFileError::ForeignOwner, Accounts::name(opened.st_uid));
    }
    if (WriteAccess::othersMayWrite(file, opened)) {
        return failure(UntrustedFileError::OpenToOthers, Accounts::name(opened.st_uid));
    }
    const auto size = static_cast<std::size_t>(opened.st_size);
    if (size > maxBytes) {
        return failure(UntrustedFileError::TooLarge);
    }
    return size;
}

}  // namespace

std::expected<std::string, UntrustedFileRefusal> UntrustedFile::read(const std::string& path,
                                                                     std::size_t maxBytes) {
    const auto file = openAtEnd(path);
    if (!file) {
        return std::unexpected(file.error());
    }
    const auto size = checkOpened(file->get(), maxBytes);
    if (!size) {
        return std::unexpected(size.error());
    }
    const int descriptor = file->get();
    return readToEnd(*size, maxBytes,
                     [descriptor](char* into, std::size_t room) -> std::optional<std::size_t> {
                         for (;;) {
                             const ssize_t got = ::read(descriptor, into, room);
                             if (got >= 0) {
                                 return static_cast<std::size_t>(got);
                             }
                             if (errno != EINTR) {
                                 return std::nullopt;
                             }
                         }
                     });
}

}  // namespace platform
