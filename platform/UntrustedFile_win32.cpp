#include "platform/UntrustedFile.h"

#include <windows.h>

#include <algorithm>

#include "platform/Utf16.h"

namespace platform {

namespace {

std::unexpected<UntrustedFileRefusal> failure(UntrustedFileError error) {
    return std::unexpected(UntrustedFileRefusal(error));
}

// Closes the handle however the read ends.
class Handle {
public:
    explicit Handle(HANDLE handle) : m_handle(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (m_handle != INVALID_HANDLE_VALUE) {
            CloseHandle(m_handle);
        }
    }

    [[nodiscard]] HANDLE get() const { return m_handle; }

private:
    const HANDLE m_handle;
};

}  // namespace

// Windows files carry no owner that decides here, so only the kind and the size are checked.
// A folder does not open without backup semantics, so it counts as one that cannot be opened;
// a pipe or a device is told by its type.
std::expected<std::string, UntrustedFileRefusal> UntrustedFile::read(const std::string& path,
                                                                     std::size_t maxBytes) {
    const Handle file(CreateFileW(Utf16::fromUtf8(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        return failure(UntrustedFileError::CannotOpen);
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(file.get()) != FILE_TYPE_DISK ||
        GetFileInformationByHandle(file.get(), &information) == FALSE ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return failure(UntrustedFileError::NotARegularFile);
    }
    const unsigned long long size =
        (static_cast<unsigned long long>(information.nFileSizeHigh) << 32) |
        information.nFileSizeLow;
    if (size > maxBytes) {
        return failure(UntrustedFileError::TooLarge);
    }
    const HANDLE handle = file.get();
    return readToEnd(static_cast<std::size_t>(size), maxBytes,
                     [handle](char* into, std::size_t room) -> std::optional<std::size_t> {
                         DWORD got = 0;
                         const auto wanted =
                             static_cast<DWORD>(std::min<std::size_t>(room, MAXDWORD));
                         if (ReadFile(handle, into, wanted, &got, nullptr) == FALSE) {
                             return std::nullopt;
                         }
                         return got;
                     });
}

}  // namespace platform
