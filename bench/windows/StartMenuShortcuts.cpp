/*
 * Fills the two Start-menu program folders with numbered links to one target and removes them
 * again. The constructor finds both folders, makes a subfolder in each and saves the links there;
 * the destructor deletes only the subfolders it recorded, never the menus themselves.
 */
#include "bench/windows/StartMenuShortcuts.h"

#include <windows.h>

#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>
#include <wrl/client.h>

#include <stdexcept>
#include <string>

namespace bench {

namespace {

using Microsoft::WRL::ComPtr;

std::filesystem::path knownFolder(const KNOWNFOLDERID& id) {
    wchar_t* found = nullptr;
    if (FAILED(SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &found))) {
        throw std::runtime_error("no Start menu");
    }
    std::filesystem::path folder(found);
    // The shell allocated this string, so it is released with the COM allocator once the path has
    // its copy.
    CoTaskMemFree(found);
    return folder;
}

void save(const std::filesystem::path& shortcut, const std::filesystem::path& target) {
    ComPtr<IShellLinkW> link;
    ComPtr<IPersistFile> file;
    // Each step needs the one before it, and the first failure stops the chain. The link is
    // written through the same object's IPersistFile interface.
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(&link))) ||
        FAILED(link->SetPath(target.c_str())) || FAILED(link.As(&file)) ||
        FAILED(file->Save(shortcut.c_str(), TRUE))) {
        throw std::runtime_error("cannot make the shortcut " + shortcut.string());
    }
}

}  // namespace

StartMenuShortcuts::StartMenuShortcuts(int shortcuts, const std::filesystem::path& target)
    : m_startMenus{knownFolder(FOLDERID_Programs), knownFolder(FOLDERID_CommonPrograms)},
      m_shortcuts(shortcuts) {
    for (std::size_t half = 0; half < m_startMenus.size(); ++half) {
        const std::filesystem::path folder =
            m_startMenus[half] / ("Vornic bench " + std::to_string(GetCurrentProcessId()));
        std::filesystem::create_directories(folder);
        m_made.push_back(folder);
        // Even numbers go to the first menu and odd ones to the second: 5 shortcuts give 0, 2, 4
        // and 1, 3.
        for (int i = static_cast<int>(half); i < shortcuts; i += 2) {
            save(folder / (L"Application " + std::to_wstring(i) + L".lnk"), target);
        }
    }
}

StartMenuShortcuts::~StartMenuShortcuts() {
    for (const std::filesystem::path& folder : m_made) {
        std::error_code ignored;  // what is left harms no figure but this one's next run
        std::filesystem::remove_all(folder, ignored);
    }
}

}  // namespace bench
