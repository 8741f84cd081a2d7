#include "store/RecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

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
int openDescriptor(const std::filesystem::path& path, int access) {
    constexpr mode_t newFileMode = 0666;  // narrowed by the user's umask, as for any new file
    int descriptor = -1;
    do {
        descriptor = ::open(path.c_str(), access | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, newFileMode);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

}  // namespace

void RecordFile::prepareProcess() {
    // Without this, SIGXFSZ would end the bar; ignored, the write fails with EFBIG.
    std::signal(SIGXFSZ, SIG_IGN);
}

Result<RecordFile> RecordFile::open(const std::filesystem::path& path, Purpose purpose) {
    int descriptor = openDescriptor(path, O_RDWR | O_CREAT);
    int refused = errno;
    if (descriptor < 0 && purpose == Purpose::Read && mayOnlyRead(refused)) {
        descriptor = openDescriptor(path, O_RDONLY);
        // A file that is missing as well is refused for the first reason: it may not be made.
        if (descriptor < 0 && errno != ENOENT) {
            refused = errno;
        }
    }
    struct stat status {};
    if (descriptor < 0) {
        RecordFileError refusal = failure(RecordFileError::Kind::CannotOpen, refused);
        // A pipe or device there would not do even if it could be opened, so that is the cause
        // to name, not its permissions.
        if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
            refusal = RecordFileError(RecordFileError::Kind::CannotOpen, refusal.cause(),
                                      Reason::NotAFile);
        }
        return std::unexpected(refusal);
    }
    RecordFile file(descriptor);
    if (::fstat(descriptor, &status) != 0) {
        return std::unexpected(failure(RecordFileError::Kind::CannotOpen, errno));
    }
    if (!S_ISREG(status.st_mode)) {
        return std::unexpected(
            RecordFileError(RecordFileError::Kind::CannotOpen, {}, Reason::NotAFile));
    }
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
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
