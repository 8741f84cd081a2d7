#include "toolkit/win32/Win32FileWatcher.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace toolkit::win32 {

namespace {

constexpr DWORD changes =
    FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE;

HANDLE openFolder(const std::filesystem::path& file) {
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(L".");
    const HANDLE handle = CreateFileW(
        folder.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
    return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

}  // namespace

// A folder that cannot be watched leaves the watcher silent; the program works on without it.
Win32FileWatcher::Win32FileWatcher(const std::filesystem::path& file)
    : m_name(file.filename().wstring()), m_folder(openFolder(file)) {
    // A completion routine is given the OVERLAPPED alone; its event is free to lead back here.
    m_overlapped.hEvent = this;
    listen();
}

// The read is called off, and its completion, which still refers to this object, is waited
// for before the object goes.
Win32FileWatcher::~Win32FileWatcher() {
    if (m_listening && CancelIoEx(m_folder.get(), &m_overlapped) != FALSE) {
        while (m_listening) {
            SleepEx(INFINITE, TRUE);
        }
    }
}

void Win32FileWatcher::listen() {
    if (!m_folder) {
        return;
    }
    m_listening = ReadDirectoryChangesW(
                      m_folder.get(), m_notices.data(), static_cast<DWORD>(m_notices.size()), FALSE,
                      changes, nullptr, &m_overlapped, &Win32FileWatcher::completed) != FALSE;
}

// The next read starts before the change is reported, so that nothing meanwhile is missed.
// Notices too many for the buffer come as an error, and without details; a read that failed
// otherwise, as when it was called off or the folder went, is not started again.
void CALLBACK Win32FileWatcher::completed(DWORD error, DWORD bytes, OVERLAPPED* overlapped) {
    auto& self = *static_cast<Win32FileWatcher*>(overlapped->hEvent);
    self.m_listening = false;
    const bool overflowed = error == ERROR_NOTIFY_ENUM_DIR;
    if (error != ERROR_SUCCESS && !overflowed) {
        return;
    }
    const bool news = overflowed || bytes == 0 || self.concernsTheFile(bytes);
    self.listen();
    if (news && self.onChange) {
        self.onChange();
    }
}

bool Win32FileWatcher::concernsTheFile(DWORD bytes) const {
    std::size_t offset = 0;
    while (offset + offsetof(FILE_NOTIFY_INFORMATION, FileName) <= bytes) {
        FILE_NOTIFY_INFORMATION notice{};
        std::memcpy(&notice, m_notices.data() + offset,
                    offsetof(FILE_NOTIFY_INFORMATION, FileName));
        const std::size_t nameStart = offset + offsetof(FILE_NOTIFY_INFORMATION, FileName);
        const std::size_t length = std::min<std::size_t>(notice.FileNameLength, bytes - nameStart);
        std::wstring name(length / sizeof(wchar_t), L'\0');
        std::memcpy(name.data(), m_notices.data() + nameStart, name.size() * sizeof(wchar_t));
        if (CompareStringOrdinal(name.c_str(), static_cast<int>(name.size()), m_name.c_str(),
                                 static_cast<int>(m_name.size()), TRUE) == CSTR_EQUAL) {
            return true;
        }
        if (notice.NextEntryOffset == 0) {
            break;
        }
        offset += notice.NextEntryOffset;
    }
    return false;
}

}  // namespace toolkit::win32
