#include "launch/InstalledApplications.h"

#include <windows.h>
// After windows.h, which these need.
#include <knownfolders.h>
#include <shlobj.h>

#include <memory>
#include <set>
#include <string_view>

#include "platform/AsciiCase.h"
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
    void operator()(wchar_t* text) const { CoTaskMemFree(text); }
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
// whose name ends in ".lnk" is a folder like any other.
class ShortcutsReader {
public:
    void read(const std::string& folder) {
        WIN32_FIND_DATAW found{};
        const std::wstring pattern = platform::Utf16::fromUtf8(folder + "\\*");
        HANDLE first = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                        FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
        if (first == INVALID_HANDLE_VALUE) {
            return;
        }
        const std::unique_ptr<void, FindCloser> search(first);
        do {
            const std::wstring_view name = found.cFileName;
            constexpr DWORD unlisted = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
            if (name == L"." || name == L".." || (found.dwFileAttributes & unlisted) != 0) {
                continue;
            }
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                read(folder + '\\' + platform::Utf16::toUtf8(name));
            } else if (isShortcutName(name)) {
                add(folder, name);
            }
        } while (FindNextFileW(search.get(), &found) != FALSE);
    }

    std::vector<InstalledApplication> take() { return std::move(m_applications); }

private:
    void add(const std::string& folder, std::wstring_view file) {
        // The extension is ASCII, as long in UTF-8 as in UTF-16.
        const std::string fileName = platform::Utf16::toUtf8(file);
        std::string name = fileName.substr(0, fileName.size() - shortcutExtension.size());
        if (m_seen.insert(platform::AsciiCase::folded(name)).second) {
            m_applications.push_back({std::move(name), folder + '\\' + fileName});
        }
    }

    std::set<std::string> m_seen;
    std::vector<InstalledApplication> m_applications;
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
            reader.read(folder);
        }
    }
    std::vector<InstalledApplication> applications = reader.take();
    sortByName(applications);
    return applications;
}

}  // namespace launch
