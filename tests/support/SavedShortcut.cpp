/*
 * Sets target and arguments on a shell link object in memory, then writes it out through the same
 * object's IPersistFile interface.
 */
#include "tests/support/SavedShortcut.h"

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>
#include <wrl/client.h>

#include <gtest/gtest.h>

namespace support {

void SavedShortcut::save(const std::filesystem::path& shortcut, const std::filesystem::path& target,
                         const wchar_t* arguments) {
    Microsoft::WRL::ComPtr<IShellLinkW> link;
    // Each ASSERT returns from this void function when it fails, so no later step uses an empty
    // pointer; the caller itself runs on.
    ASSERT_HRESULT_SUCCEEDED(
        CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&link)));
    ASSERT_HRESULT_SUCCEEDED(link->SetPath(target.c_str()));
    ASSERT_HRESULT_SUCCEEDED(link->SetArguments(arguments));
    Microsoft::WRL::ComPtr<IPersistFile> file;
    ASSERT_HRESULT_SUCCEEDED(link.As(&file));
    ASSERT_HRESULT_SUCCEEDED(file->Save(shortcut.c_str(), TRUE));
}

}  // namespace support
