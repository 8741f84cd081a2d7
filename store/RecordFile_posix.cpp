#include "store/RecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <utility>

#include "store/TrustRule.h"

namespace store {

using Reason = RecordFileError::Reason;

namespace {

Reason reasonOf(int code);

RecordFileError failure(RecordFileError::Kind kind, int code) {
    return RecordFileError(kind, std::error_code(code, std::system_category()), reasonOf(code));
}

int asDescriptor(std::intptr_t handle) { return static_cast<int>(handle); }

bool mayOnlyRead(int code) { return code == EACCES || code == EROFS || code == EPERM; }

Reason reasonOf(int code) {
    switch (code) {
        case ENOENT:
        case ENOTDIR:
            return Reason::FolderMissing;
        case EACCES:
        case EPERM:
        case EROFS:
            return Reason::NoPermission;
        case EISDIR:
        case ENXIO:
        case ENODEV:
            return Reason::NotAFile;
        default:
            return Reason::Unknown;
    }
}

// O_NONBLOCK keeps a pipe or device under the file's name from stopping the bar at the open;
// O_NOCTTY keeps a terminal there from becoming the bar's own.
int openIn(int folder, const char* name, int access) {
    constexpr mode_t newFileMode = 0666;  // narrowed by the user's umask, as for any new file
    int descriptor = -1;
    do {
        descriptor =
            ::openat(folder, name, access | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, newFileMode);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

// The folder the file lies in, held open so that every check and the open itself meet the
// same folder, whatever is renamed meanwhile.
struct Folder {
    explicit Folder(const std::filesystem::path& path) {
        do {
            descriptor = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        } while (descriptor < 0 && errno == EINTR);
    }
    ~Folder() {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    int descriptor = -1;
};

struct Opened {
    int descriptor = -1;
    int writeRefused = 0;  // why it could not be opened for writing, when it is open read-only
};

// A pipe or device there would not do even if it could be opened, so that is the cause to
// name, not its permissions.
RecordFileError refusalOf(int folder, const char* name, bool follows, int code) {
    RecordFileError refusal = failure(RecordFileError::Kind::CannotOpen, code);
    struct stat status {};
    if (::fstatat(folder, name, &status, follows ? 0 : AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) {
        return RecordFileError(RecordFileError::Kind::CannotOpen, refusal.cause(),
                               Reason::NotAFile);
    }
    if (code == ENOENT) {
        // No file of that name, or a link that leads nowhere. A folder that was removed while
        // it is the current directory has no link left.
        const bool folderGone = ::fstat(folder, &status) == 0 && status.st_nlink == 0;
        return RecordFileError(RecordFileError::Kind::CannotOpen, refusal.cause(),
                               folderGone ? Reason::FolderMissing : Reason::Unknown);
    }
    return refusal;
}

bool makesMissingFile(RecordFile::Purpose purpose) {
    return purpose == RecordFile::Purpose::Write || purpose == RecordFile::Purpose::Start;
}

// Opens the entry of that name for reading and writing, or for reading alone where writing
// is refused. A link is followed only where the rule allows, and a missing file is made
// afresh where the purpose allows it, never through a link. Another program that makes,
// removes or swaps the entry between two steps sends the open round again, a few times at
// most.
Result<Opened> openEntry(int folder, const char* name, const TrustRule& rule,
                         RecordFile::Purpose purpose) {
    constexpr int rounds = 3;
    for (int round = 1;; ++round) {
        const bool again = round < rounds;
        struct stat entry {};
        const bool isLink =
            ::fstatat(folder, name, &entry, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(entry.st_mode);
        const bool follows = isLink && rule.mayFollow(entry);
        const int linkAccess = follows ? 0 : O_NOFOLLOW;
        int descriptor = openIn(folder, name, O_RDWR | linkAccess);
        if (descriptor >= 0) {
            return Opened{.descriptor = descriptor};
        }
        int refused = errno;
        if (refused == ENOENT && !isLink && makesMissingFile(purpose)) {
            descriptor = openIn(folder, name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW);
            if (descriptor >= 0) {
                return Opened{.descriptor = descriptor};
            }
            if (errno == EEXIST && again) {
                continue;
            }
            return std::unexpected(failure(RecordFileError::Kind::CannotOpen, errno));
        }
        if (refused == ELOOP && !follows) {
            if (isLink) {
                return std::unexpected(TrustRule::linkRefusal(entry));
            }
            if (again) {
                continue;
            }
        }
        if (mayOnlyRead(refused)) {
            descriptor = openIn(folder, name, O_RDONLY | linkAccess);
            if (descriptor >= 0) {
                return Opened{.descriptor = descriptor, .writeRefused = refused};
            }
            // A file that is missing as well is refused for the first reason.
            if (errno != ENOENT) {
                refused = errno;
            }
        }
        return std::unexpected(refusalOf(folder, name, follows, refused));
    }
}

}  // namespace

void RecordFile::prepareProcess() {
    // Without this, SIGXFSZ would end the bar; ignored, the write fails with EFBIG.
    std::signal(SIGXFSZ, SIG_IGN);
}

Result<RecordFile> RecordFile::open(const std::filesystem::path& path, Purpose purpose) {
    const Folder folder(path.has_parent_path() ? path.parent_path() : ".");
    struct stat status {};
    if (folder.descriptor < 0 || ::fstat(folder.descriptor, &status) != 0) {
        return std::unexpected(failure(RecordFileError::Kind::CannotOpen, errno));
    }
    const TrustRule rule(status);
    const auto opened = openEntry(folder.descriptor, path.filename().c_str(), rule, purpose);
    if (!opened) {
        return std::unexpected(opened.error());
    }
    RecordFile file(opened->descriptor);
    if (::fstat(opened->descriptor, &status) != 0) {
        return std::unexpected(failure(RecordFileError::Kind::CannotOpen, errno));
    }
    if (!S_ISREG(status.st_mode)) {
        return std::unexpected(
            RecordFileError(RecordFileError::Kind::CannotOpen, {}, Reason::NotAFile));
    }
    // Checked on the open file, so that nothing swapped in after the check is used.
    const bool showsOnly = purpose == Purpose::Show || purpose == Purpose::Start;
    if (auto distrust = rule.distrust(status); distrust && !showsOnly) {
        return std::unexpected(std::move(*distrust));
    }
    if (purpose == Purpose::Write && opened->writeRefused != 0) {
        return std::unexpected(failure(RecordFileError::Kind::CannotOpen, opened->writeRefused));
    }
    const int flags = ::fcntl(opened->descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(opened->descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return std::unexpected(failure(RecordFileError::Kind::CannotOpen, errno));
    }
    return file;
}

void RecordFile::close() noexcept {
    if (m_handle != noHandle) {
        // Nothing is pending here: every write was flushed before it reported success.
        ::close(asDescriptor(m_handle));
        m_handle = noHandle;
    }
}

Result<std::uint64_t> RecordFile::size() const {
    struct stat status {};
    if (::fstat(asDescriptor(m_handle), &status) != 0) {
        return std::unexpected(failure(RecordFileError::Kind::ReadWrite, errno));
    }
    return static_cast<std::uint64_t>(status.st_size);
}

Result<std::size_t> RecordFile::readAt(std::uint64_t offset, std::span<char> buffer) const {
    std::size_t done = 0;
    while (done < buffer.size()) {
        const ssize_t got = ::pread(asDescriptor(m_handle), buffer.data() + done,
                                    buffer.size() - done, static_cast<off_t>(offset + done));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::unexpected(failure(RecordFileError::Kind::ReadWrite, errno));
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return done;
}

Result<void> RecordFile::writeAt(std::uint64_t offset, std::span<const char> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::pwrite(asDescriptor(m_handle), bytes.data() + done,
                                     bytes.size() - done, static_cast<off_t>(offset + done));
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::unexpected(failure(RecordFileError::Kind::ReadWrite, errno));
        }
        if (put == 0) {
            return std::unexpected(failure(RecordFileError::Kind::ReadWrite, EIO));
        }
        done += static_cast<std::size_t>(put);
    }
    return {};
}

Result<void> RecordFile::flush() {
    if (::fsync(asDescriptor(m_handle)) != 0) {
        return std::unexpected(failure(RecordFileError::Kind::ReadWrite, errno));
    }
    return {};
}

Result<void> RecordFile::resize(std::uint64_t size) {
    if (::ftruncate(asDescriptor(m_handle), static_cast<off_t>(size)) != 0) {
        return std::unexpected(failure(RecordFileError::Kind::ReadWrite, errno));
    }
    return {};
}

}  // namespace store
