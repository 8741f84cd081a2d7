/*
 * Opens the record file through the Windows API and reads and writes it at explicit offsets.
 * open() gets a handle, refuses anything but a disk file and passes the handle to a RecordFile,
 * whose other methods use it until close(). lastFailure builds the errors from GetLastError, so no
 * other API call may come between a failure and it. Show and Run are treated alike here, and no
 * purpose leads to Untrusted.
 */
#include "store/RecordFile.h"

#include <windows.h>

#include "platform/WindowsErrorCategory.h"

namespace store {

using Reason = RecordFileError::Reason;

namespace {

HANDLE asHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// Splits a 64-bit offset into the two halves that ReadFile and WriteFile take: 0x100000010 gives
// Offset 0x10 and OffsetHigh 1. Each call thus names its own place, whatever the file pointer
// says.
OVERLAPPED at(std::uint64_t offset) {
    OVERLAPPED overlapped{};
    overlapped.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    overlapped.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return overlapped;
}

// A sharing violation is not among these, so open() does not try again for reading alone and the
// reason stays Unknown.
bool isAccessDenied(DWORD code) {
    return code == ERROR_ACCESS_DENIED || code == ERROR_WRITE_PROTECT;
}

Reason reasonOf(int code) {
    const auto error = static_cast<DWORD>(code);
    if (error == ERROR_PATH_NOT_FOUND) {
        return Reason::FolderMissing;
    }
    if (error == ERROR_FILE_NOT_FOUND) {
        return Reason::FileMissing;  // only a read looks for the file without making it
    }
    return isAccessDenied(error) ? Reason::NoPermission : Reason::Unknown;
}

// The system's reason, with its message in UTF-8.
RecordFileError lastFailure(RecordFileError::Kind kind) {
    const std::error_code cause = platform::WindowsErrorCategory::lastError();
    return RecordFileError(kind, cause, reasonOf(cause.value()));
}

}  // namespace

void RecordFile::prepareProcess() {}

Result<RecordFile> RecordFile::open(const std::filesystem::path& path, Purpose purpose) {
    // Others may read and write the file meanwhile, but without FILE_SHARE_DELETE they cannot
    // delete or rename it while it is open.
    constexpr DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
    // Only the start and the user's edits make a missing file; a read opens what is there.
    const DWORD disposition =
        purpose == Purpose::Write || purpose == Purpose::Start ? OPEN_ALWAYS : OPEN_EXISTING;
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr,
                                disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Write gets no second try, as a read-only handle would not serve it. For the others the retry
    // never makes a file, and if it fails too, its own error is the one reported.
    if (handle == INVALID_HANDLE_VALUE && purpose != Purpose::Write &&
        isAccessDenied(GetLastError())) {
        handle = CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    if (handle == INVALID_HANDLE_VALUE) {
        // Taken before GetFileAttributesW, which may overwrite the last error.
        RecordFileError refusal = lastFailure(RecordFileError::Kind::CannotOpen);
        // A folder of that name refuses access too, but it is the folder to name, not rights.
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            refusal = RecordFileError(RecordFileError::Kind::CannotOpen, refusal.cause(),
                                      Reason::NotAFile);
        }
        return std::unexpected(refusal);
    }
    // The object owns the handle from here on, so the refusal below closes it too.
    RecordFile file(reinterpret_cast<std::intptr_t>(handle));
    // A pipe or device under the file's name, as a FIFO in a Unix folder under Wine, would
    // make the first read wait for ever; it is refused as a folder there is.
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        return std::unexpected(
            RecordFileError(RecordFileError::Kind::CannotOpen, {}, Reason::NotAFile));
    }
    return file;
}

void RecordFile::close() noexcept {
    if (m_handle != noHandle) {
        CloseHandle(asHandle(m_handle));
        m_handle = noHandle;
    }
}

Result<std::uint64_t> RecordFile::size() const {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(asHandle(m_handle), &size)) {
        return std::unexpected(lastFailure(RecordFileError::Kind::ReadWrite));
    }
    return static_cast<std::uint64_t>(size.QuadPart);
}

Result<std::size_t> RecordFile::readAt(std::uint64_t offset, std::span<char> buffer) const {
    std::size_t done = 0;
    while (done < buffer.size()) {
        OVERLAPPED overlapped = at(offset + done);
        DWORD got = 0;
        const DWORD wanted = static_cast<DWORD>(buffer.size() - done);
        if (!ReadFile(asHandle(m_handle), buffer.data() + done, wanted, &got, &overlapped)) {
            // With an offset given, a read that starts at or past the end fails with this code.
            // Reading 64 bytes at 80 from a 100-byte file gets 20, then meets the end at 100 and
            // returns 20.
            if (GetLastError() == ERROR_HANDLE_EOF) {
                break;
            }
            return std::unexpected(lastFailure(RecordFileError::Kind::ReadWrite));
        }
        if (got == 0) {
            break;
        }
        done += got;
    }
    return done;
}

Result<void> RecordFile::writeAt(std::uint64_t offset, std::span<const char> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        OVERLAPPED overlapped = at(offset + done);
        DWORD put = 0;
        const DWORD wanted = static_cast<DWORD>(bytes.size() - done);
        // Writing nothing counts as a failure too, since the loop would otherwise never end.
        if (!WriteFile(asHandle(m_handle), bytes.data() + done, wanted, &put, &overlapped) ||
            put == 0) {
            return std::unexpected(lastFailure(RecordFileError::Kind::ReadWrite));
        }
        done += put;
    }
    return {};
}

Result<void> RecordFile::flush() {
    // Needs write access, so it fails on a file that open() could get for reading alone.
    if (!FlushFileBuffers(asHandle(m_handle))) {
        return std::unexpected(lastFailure(RecordFileError::Kind::ReadWrite));
    }
    return {};
}

Result<void> RecordFile::resize(std::uint64_t size) {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
    // Sets the end by handle in one call, where SetEndOfFile would need the file pointer moved
    // first.
    if (!SetFileInformationByHandle(asHandle(m_handle), FileEndOfFileInfo, &end, sizeof end)) {
        return std::unexpected(lastFailure(RecordFileError::Kind::ReadWrite));
    }
    return {};
}

}  // namespace store
