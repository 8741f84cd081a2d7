#pragma once

#include <windows.h>

#include <array>
#include <filesystem>
#include <string>

#include "toolkit/FileWatcher.h"
#include "toolkit/win32/Win32Handle.h"

namespace toolkit::win32 {

// Watches the file's folder with ReadDirectoryChangesW. The answer comes through a completion
// routine, which the event loop runs while it waits for messages, so no thread is needed.
// Notices about the folder's other files say nothing; one that lost its details because too
// many came at once counts as news of the file.
class Win32FileWatcher final : public FileWatcher {
public:
    explicit Win32FileWatcher(const std::filesystem::path& file);
    ~Win32FileWatcher() override;
    Win32FileWatcher(const Win32FileWatcher&) = delete;
    Win32FileWatcher& operator=(const Win32FileWatcher&) = delete;

private:
    static void CALLBACK completed(DWORD error, DWORD bytes, OVERLAPPED* overlapped);
    void listen();
    bool concernsTheFile(DWORD bytes) const;

    const std::wstring m_name;  // the file's own name, without its folder
    Win32Handle<HANDLE, &CloseHandle> m_folder;
    OVERLAPPED m_overlapped{};
    bool m_listening = false;
    // FILE_NOTIFY_INFORMATION records, which must be aligned as a DWORD is.
    alignas(DWORD) std::array<std::byte, 4096> m_notices{};
};

}  // namespace toolkit::win32
