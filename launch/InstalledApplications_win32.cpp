#include "launch/InstalledApplications.h"

#include <windows.h>
// After windows.h, which these need.
#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <tuple>

#include "platform/AsciiCase.h"
#include "platform/Ole32.h"
#include "platform/Utf16.h"

namespace launch {

namespace {

constexpr std::wstring_view shortcutExtension = L".lnk";

// Told on the search's own UTF-16 name, without regard to case, as the file lists tell
// extensions; a list of thousands is read without a conversion for each name.
bool isShortcutName(std::wstring_view name) {
    if (name.size() <= shortcutExtension.size()) {
        return false;
    }
    const std::wstring_view extension = name.substr(name.size() - shortcutExtension.size());
    for (std::size_t i = 0; i < extension.size(); ++i) {
        const wchar_t c = extension[i];
        const wchar_t lower = c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
        if (lower != shortcutExtension[i]) {
            return false;
        }
    }
    return true;
}

struct FindCloser {
    void operator()(HANDLE search) const { FindClose(search); }
};
struct TaskMemoryFree {
    void operator()(wchar_t* text) const { platform::Ole32::coTaskMemFree(text); }
};

std::string knownFolder(const KNOWNFOLDERID& id) {
    wchar_t* found = nullptr;
    const HRESULT result = SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &found);
    const std::unique_ptr<wchar_t, TaskMemoryFree> path(found);
    return SUCCEEDED(result) && path != nullptr ? platform::Utf16::toUtf8(path.get())
                                                : std::string();
}

// The shortcuts below a Start-menu folder, sub-folders included, each named as the Start menu
// names it: by its file name without ".lnk". A name that an earlier folder holds already is
// that one's. Hidden and system entries are left out, as in the file lists, and a folder
// whose name ends in ".lnk" is a folder like any other. A list of thousands is read with one
// conversion and one folding of each name.
class ShortcutsReader {
public:
    void read(const std::wstring& folder) {
        WIN32_FIND_DATAW found{};
        HANDLE first = FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &found,
                                        FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
        if (first == INVALID_HANDLE_VALUE) {
            return;
        }
        const std::unique_ptr<void, FindCloser> search(first);
        const std::string utf8Folder = platform::Utf16::toUtf8(folder);
        do {
            const std::wstring_view name = found.cFileName;
            constexpr DWORD unlisted = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
            if (name == L"." || name == L".." || (found.dwFileAttributes & unlisted) != 0) {
                continue;
            }
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                read(folder + L'\\' + std::wstring(name));
            } else if (isShortcutName(name)) {
                add(utf8Folder, name);
            }
        } while (FindNextFileW(search.get(), &found) != FALSE);
    }

    // Sorted by name as the file lists sort names. Among shortcuts of one name without regard
    // to case the first one read stays; the names left differ even so, and their folded forms
    // alone give the file lists' order.
    std::vector<InstalledApplication> take() {
        std::ranges::sort(m_found, [](const Found& a, const Found& b) {
            return std::tie(a.key, a.order) < std::tie(b.key, b.order);
        });
        std::vector<InstalledApplication> applications;
        applications.reserve(m_found.size());
        for (std::size_t i = 0; i < m_found.size(); ++i) {
            if (i == 0 || m_found[i].key != m_found[i - 1].key) {
                applications.push_back(std::move(m_found[i].application));
            }
        }
        m_found.clear();
        return applications;
    }

private:
    struct Found {
        std::string key;    // the name folded
        std::size_t order;  // in which it was read
        InstalledApplication application;
    };

    void add(const std::string& folder, std::wstring_view file) {
        // The extension is ASCII, as long in UTF-8 as in UTF-16.
        const std::string fileName = platform::Utf16::toUtf8(file);
        std::string path;
        path.reserve(folder.size() + 1 + fileName.size());
        path.append(folder).append(1, '\\').append(fileName);
        std::string name = fileName.substr(0, fileName.size() - shortcutExtension.size());
        std::string key = platform::AsciiCase::folded(name);
        m_found.push_back({std::move(key), m_found.size(), {std::move(name), std::move(path)}});
    }

    std::vector<Found> m_found;
};

}  // namespace

// The user's own Start menu first, so that a shortcut there wins over the all-users one of the
// same name.
std::vector<std::string> InstalledApplications::systemFolders() {
    return {knownFolder(FOLDERID_Programs), knownFolder(FOLDERID_CommonPrograms)};
}

std::vector<InstalledApplication> InstalledApplications::listFrom(
    const std::vector<std::string>& folders) {
    ShortcutsReader reader;
    for (const std::string& folder : folders) {
        if (!folder.empty()) {
            reader.read(platform::Utf16::fromUtf8(folder));
        }
    }
    return reader.take();
}

}  // namespace launch
