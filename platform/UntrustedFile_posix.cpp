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

// What was opened has the last word: the name may lead elsewhere by now.
Outcome<void> checkOpened(int file, std::size_t maxBytes) {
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
    if (static_cast<std::size_t>(opened.st_size) > maxBytes) {
        return failure(UntrustedFileError::TooLarge);
    }
    return {};
}

// The file may still grow while it is read, so one byte more than allowed tells.
Outcome<std::string> readAll(int file, std::size_t maxBytes) {
    std::string bytes(maxBytes + 1, '\0');
    std::size_t length = 0;
    while (length < bytes.size()) {
        const ssize_t got = ::read(file, bytes.data() + length, bytes.size() - length);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return failure(UntrustedFileError::CannotRead);
        }
        if (got == 0) {
            break;
        }
        length += static_cast<std::size_t>(got);
    }
    if (length > maxBytes) {
        return failure(UntrustedFileError::TooLarge);
    }
    bytes.resize(length);
    return bytes;
}

}  // namespace

std::expected<std::string, UntrustedFileRefusal> UntrustedFile::read(const std::string& path,
                                                                     std::size_t maxBytes) {
    const auto file = openAtEnd(path);
    if (!file) {
        return std::unexpected(file.error());
    }
    if (const auto checked = checkOpened(file->get(), maxBytes); !checked) {
        return std::unexpected(checked.error());
    }
    return readAll(file->get(), maxBytes);
}

}  // namespace platform
