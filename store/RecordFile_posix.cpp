#include "store/RecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <optional>
#include <utility>

#include "platform/Descriptor.h"
#include "platform/LinkChain.h"
#include "store/TrustRule.h"

namespace store {

using platform::Descriptor;
using platform::LinkChain;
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
// O_NOCTTY keeps a terminal there from becoming the bar's own. O_NOFOLLOW: the links that
// lead here were followed already, each one checked.
int openIn(int folder, const char* name, int access) {
    constexpr mode_t newFileMode = 0666;  // narrowed by the user's umask, as for any new file
    int descriptor = -1;
    do {
        descriptor = ::openat(folder, name, access | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW,
                              newFileMode);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

int openFolder(const char* folder, int access) {
    int descriptor = -1;
    do {
        descriptor = ::open(folder, access | O_DIRECTORY | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

// The folder that the caller names the file in, held open while the file is looked for. Open
// for reading, its ACL is read from the descriptor at once; one that may not be read is only
// held, and its ACL is asked for by the descriptor's name.
Descriptor openStartFolder(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    const int readable = openFolder(folder.c_str(), O_RDONLY);
    return Descriptor(readable >= 0 || errno != EACCES ? readable
                                                       : openFolder(folder.c_str(), O_PATH));
}

struct Opened {
    Descriptor file;
    Descriptor folder;     // the folder that the file lies in, at the end of any links
    int writeRefused = 0;  // why it could not be opened for writing, when it is open read-only
};

// A pipe or device there would not do even if it could be opened, so that is the cause to
// name, not its permissions.
RecordFileError refusalOf(const LinkChain::End& end, int code) {
    RecordFileError refusal = failure(RecordFileError::Kind::CannotOpen, code);
    struct stat status {};
    if (::fstatat(end.folder.get(), end.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) {
        return RecordFileError(RecordFileError::Kind::CannotOpen, refusal.cause(),
                               Reason::NotAFile);
    }
    if (code == ENOENT) {
        // No file of that name, or a link that leads nowhere. A folder that was removed while
        // it is the current directory has no link left.
        const bool folderGone = ::fstat(end.folder.get(), &status) == 0 && status.st_nlink == 0;
        if (folderGone) {
            return RecordFileError(RecordFileError::Kind::CannotOpen, refusal.cause(),
                                   Reason::FolderMissing);
        }
        return RecordFileError(RecordFileError::Kind::CannotOpen, refusal.cause(),
                               end.throughLink ? Reason::Unknown : Reason::FileMissing);
    }
    return refusal;
}

RecordFileError refusalOf(const LinkChain::Refusal& refusal) {
    if (refusal.foreignLink) {
        return TrustRule::linkRefusal(refusal.linkOwner);
    }
    return failure(RecordFileError::Kind::CannotOpen, refusal.error);
}

// Another program made, removed or swapped the entry between two steps of the open.
bool isRace(const RecordFileError& error) {
    return error.cause() == std::errc::file_exists ||
           error.cause() == std::errc::too_many_symbolic_link_levels;
}

bool makesMissingFile(RecordFile::Purpose purpose) {
    return purpose == RecordFile::Purpose::Write || purpose == RecordFile::Purpose::Start;
}

// Opens the entry at the end of the links for reading and writing, or for reading alone where
// writing is refused. A missing file is made afresh where the purpose allows it, but never
// where a link led: that would make the link's target.
Result<Opened> openEnd(LinkChain::End& end, RecordFile::Purpose purpose) {
    const char* const name = end.name.c_str();
    Descriptor file(openIn(end.folder.get(), name, O_RDWR));
    if (file.isOpen()) {
        return Opened{.file = std::move(file), .folder = std::move(end.folder)};
    }
    int refused = errno;
    if (refused == ENOENT && !end.throughLink && makesMissingFile(purpose)) {
        Descriptor made(openIn(end.folder.get(), name, O_RDWR | O_CREAT | O_EXCL));
        if (!made.isOpen()) {
            return std::unexpected(failure(RecordFileError::Kind::CannotOpen, errno));
        }
        return Opened{.file = std::move(made), .folder = std::move(end.folder)};
    }
    if (mayOnlyRead(refused)) {
        Descriptor readOnly(openIn(end.folder.get(), name, O_RDONLY));
        if (readOnly.isOpen()) {
            return Opened{.file = std::move(readOnly),
                          .folder = std::move(end.folder),
                          .writeRefused = refused};
        }
        // A file that is missing as well is refused for the first reason.
        if (errno != ENOENT) {
            refused = errno;
        }
    }
    if (refused == ELOOP) {
        return std::unexpected(failure(RecordFileError::Kind::CannotOpen, refused));
    }
    return std::unexpected(refusalOf(end, refused));
}

// A name that leads nowhere else: no folder of its own, and no step up or across.
bool isPlainName(std::string_view name) { return !name.empty() && name != "." && name != ".."; }

// Follows the name's links, each one checked, and opens what they lead to. Another program
// that makes, removes or swaps an entry on the way sends the open round again, a few times
// at most. A plain name is first opened where it stands, as O_NOFOLLOW opens no link: only
// a link there, or such a race, takes the way through the chain.
Result<Opened> openEntry(Descriptor folder, const char* name, RecordFile::Purpose purpose) {
    if (isPlainName(name)) {
        LinkChain::End here{.folder = std::move(folder), .name = name};
        auto opened = openEnd(here, purpose);
        if (opened || !isRace(opened.error())) {
            return opened;
        }
        folder = std::move(here.folder);
    }
    constexpr int rounds = 3;
    for (int round = 1;; ++round) {
        auto end = LinkChain::follow(folder.get(), name);
        if (!end) {
            return std::unexpected(refusalOf(end.error()));
        }
        auto opened = openEnd(*end, purpose);
        if (opened || round == rounds || !isRace(opened.error())) {
            return opened;
        }
    }
}

// Checked on the open file and the folder it lies in, so that nothing swapped in after the
// check is used.
std::optional<RecordFileError> refusalOf(const Opened& opened, RecordFile::Purpose purpose) {
    struct stat file {};
    if (::fstat(opened.file.get(), &file) != 0) {
        return failure(RecordFileError::Kind::CannotOpen, errno);
    }
    if (!S_ISREG(file.st_mode)) {
        return RecordFileError(RecordFileError::Kind::CannotOpen, {}, Reason::NotAFile);
    }
    if (purpose != RecordFile::Purpose::Show && purpose != RecordFile::Purpose::Start) {
        struct stat folder {};
        if (::fstat(opened.folder.get(), &folder) != 0) {
            return failure(RecordFileError::Kind::CannotOpen, errno);
        }
        const TrustRule rule(opened.folder.get(), folder);
        if (auto distrust = rule.distrust(opened.file.get(), file)) {
            return distrust;
        }
    }
    if (purpose == RecordFile::Purpose::Write && opened.writeRefused != 0) {
        return failure(RecordFileError::Kind::CannotOpen, opened.writeRefused);
    }
    return std::nullopt;
}

}  // namespace

void RecordFile::prepareProcess() {
    // Without this, SIGXFSZ would end the bar; ignored, the write fails with EFBIG.
    std::signal(SIGXFSZ, SIG_IGN);
}

Result<RecordFile> RecordFile::open(const std::filesystem::path& path, Purpose purpose) {
    Descriptor folder = openStartFolder(path);
    if (!folder.isOpen()) {
        return std::unexpected(failure(RecordFileError::Kind::CannotOpen, errno));
    }
    auto opened = openEntry(std::move(folder), path.filename().c_str(), purpose);
    if (!opened) {
        return std::unexpected(opened.error());
    }
    if (auto refusal = refusalOf(*opened, purpose)) {
        return std::unexpected(std::move(*refusal));
    }
    // Of the flags that F_SETFL sets, the open gave only O_NONBLOCK, which this clears.
    if (::fcntl(opened->file.get(), F_SETFL, 0) != 0) {
        return std::unexpected(failure(RecordFileError::Kind::CannotOpen, errno));
    }
    return RecordFile(opened->file.release());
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
