#include "launch/ShortcutFile.h"

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <wrl/client.h>

#include <cstddef>
#include <memory>

#include "platform/Ole32.h"
#include "platform/UntrustedFile.h"
#include "platform/Utf16.h"
#include "platform/WindowsErrorCategory.h"

namespace launch {

namespace {

using Microsoft::WRL::ComPtr;

// The longest command line Windows passes on, so that no shortcut's text is cut short.
constexpr int longestText = 32768;

// Far more than any real shortcut holds; a larger file is not read at all.
constexpr std::size_t largestShortcut = std::size_t{1024} * 1024;

using platform::UntrustedFileError;

// COM for the length of one call. A thread that already runs COM, in either model, keeps it
// as it is: the link object works in both.
class ComScope {
public:
    ComScope() : m_started(SUCCEEDED(platform::Ole32::coInitializeEx(COINIT_APARTMENTTHREADED))) {}
    ~ComScope() {
        if (m_started) {
            platform::Ole32::coUninitialize();
        }
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    const bool m_started;
};

std::unexpected<std::error_code> failed(HRESULT result) {
    return std::unexpected(
        std::error_code(static_cast<int>(result), platform::WindowsErrorCategory::instance()));
}

// The item list is the shell's to free.
struct ItemListRelease {
    void operator()(ITEMIDLIST* list) const { platform::Ole32::coTaskMemFree(list); }
};

bool pathOfItemList(IShellLinkW& link, std::wstring& path) {
    ITEMIDLIST* list = nullptr;
    if (link.GetIDList(&list) != S_OK || list == nullptr) {
        return false;
    }
    const std::unique_ptr<ITEMIDLIST, ItemListRelease> owned(list);
    return SHGetPathFromIDListEx(owned.get(), path.data(), static_cast<DWORD>(path.size()),
                                 GPFIDL_DEFAULT) != FALSE;
}

}  // namespace

std::expected<ShortcutTarget, std::error_code> ShortcutFile::resolve(const std::string& lnkPath) {
    const ComScope com;
    ComPtr<IShellLinkW> link;
    HRESULT result = platform::Ole32::coCreateInstance(CLSID_ShellLink, CLSCTX_INPROC_SERVER,
                                                       IID_PPV_ARGS(&link));
    if (FAILED(result)) {
        return failed(result);
    }
    // The file is read once, by the bar, and the link object gets its bytes: so a pipe or a
    // device put in the shortcut's place, or a huge file, never reaches it.
    const auto bytes = platform::UntrustedFile::read(lnkPath, largestShortcut);
    if (!bytes) {
        return std::unexpected(std::make_error_code(
            bytes.error().reason == UntrustedFileError::TooLarge ? std::errc::file_too_large
                                                                 : std::errc::invalid_argument));
    }
    ComPtr<IStream> stream;
    stream.Attach(SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes->data()),
                                    static_cast<UINT>(bytes->size())));
    if (stream.Get() == nullptr) {
        return std::unexpected(std::make_error_code(std::errc::not_enough_memory));
    }
    ComPtr<IPersistStream> persisted;
    if (result = link.As(&persisted); FAILED(result)) {
        return failed(result);
    }
    if (result = persisted->Load(stream.Get()); FAILED(result)) {
        return failed(result);
    }
    // Read as it stands: resolving would search the disks for a moved target, or ask the user.
    // The target's item list holds the path in UTF-16; the shortcut's plain path is kept in
    // the ANSI code page by some systems, so it serves only a shortcut without the list.
    std::wstring program(longestText, L'\0');
    if (!pathOfItemList(*link.Get(), program)) {
        result = link->GetPath(program.data(), longestText, nullptr, 0);
        if (FAILED(result)) {
            return failed(result);
        }
    }
    program.resize(wcslen(program.c_str()));
    if (program.empty()) {
        return std::unexpected(std::make_error_code(std::errc::not_supported));
    }
    std::wstring arguments(longestText, L'\0');
    if (result = link->GetArguments(arguments.data(), longestText); FAILED(result)) {
        return failed(result);
    }
    arguments.resize(wcslen(arguments.c_str()));
    return ShortcutTarget{platform::Utf16::toUtf8(program), platform::Utf16::toUtf8(arguments)};
}

}  // namespace launch
