#include "platform/UntrustedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

std::unexpected<UntrustedFileError> failure(UntrustedFileError error) {
    return std::unexpected(error);
}

// A file of the bar's own user or of the system's may say what the bar runs.
bool isTrustedOwner(uid_t owner) { return owner == geteuid() || owner == 0; }

// Closes the descriptor however the read ends.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (m_descriptor >= 0) {
            close(m_descriptor);
        }
    }

    [[nodiscard]] int get() const { return m_descriptor; }

private:
    const int m_descriptor;
};

}  // namespace

std::expected<std::string, UntrustedFileError> UntrustedFile::read(const std::string& path,
                                                                   std::size_t maxBytes) {
    // A first look at the name itself: another user's link is not followed, and what is
    // plainly no file (a device, say) is not even opened, since opening some has effects.
    struct stat named {};
    if (lstat(path.c_str(), &named) != 0) {
        return failure(UntrustedFileError::CannotOpen);
    }
    if (S_ISLNK(named.st_mode) && !isTrustedOwner(named.st_uid)) {
        return failure(UntrustedFileError::ForeignOwner);
    }
    if (!S_ISLNK(named.st_mode) && !S_ISREG(named.st_mode)) {
        return failure(UntrustedFileError::NotARegularFile);
    }
    // What was opened has the last word: the name may lead elsewhere by now.
    const Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        return failure(UntrustedFileError::CannotOpen);
    }
    struct stat opened {};
    if (fstat(file.get(), &opened) != 0) {
        return failure(UntrustedFileError::CannotRead);
    }
    if (!S_ISREG(opened.st_mode)) {
        return failure(UntrustedFileError::NotARegularFile);
    }
    if (!isTrustedOwner(opened.st_uid)) {
        return failure(UntrustedFileError::ForeignOwner);
    }
    if (static_cast<std::size_t>(opened.st_size) > maxBytes) {
        return failure(UntrustedFileError::TooLarge);
    }
    // The file may still grow while it is read, so one byte more than allowed tells.
    std::string bytes(maxBytes + 1, '\0');
    std::size_t length = 0;
    while (length < bytes.size()) {
        const ssize_t got = ::read(file.get(), bytes.data() + length, bytes.size() - length);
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

}  // namespace platform
