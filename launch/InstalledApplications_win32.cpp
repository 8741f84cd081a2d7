#include "launch/InstalledApplications.h"

#include <windows.h>
// After windows.h, which these need.
#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <string_view>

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

// Not checked for being there: the search that follows finds that out anyway, and a folder
// that is missing lists nothing.
std::string knownFolder(const KNOWNFOLDERID& id) {
    wchar_t* found = nullptr;
    const HRESULT result = SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &found);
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
    // alone give the file lists' order. What is sorted is small: the folded name, kept in one
    // text for all, and the place of the shortcut.
    std::vector<InstalledApplication> take() {
        std::vector<Sorted> sorted;
        sorted.reserve(m_found.size());
        for (std::size_t i = 0; i < m_found.size(); ++i) {
            sorted.push_back({std::string_view(m_keys).substr(m_found[i].keyStart,
                                                              m_found[i].application.name.size()),
                              i});
        }
        sortByRuns(sorted);
        std::vector<InstalledApplication> applications;
        applications.reserve(sorted.size());
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            if (i == 0 || sorted[i].key != sorted[i - 1].key) {
                applications.push_back(std::move(m_found[sorted[i].order].application));
            }
        }
        m_found.clear();
        m_keys.clear();
        return applications;
    }

private:
    struct Found {
        std::size_t keyStart;  // of its folded name in m_keys, as long as the name
        InstalledApplication application;
    };
    struct Sorted {
        std::string_view key;
        std::size_t order;  // in which it was read
    };

    // By the folded name's bytes as std::string compares them, in a loop of its own that stays
    // inline: the names of a Start menu often share a long beginning, and the library's
    // memcmp is a call for each comparison.
    static bool inOrder(const Sorted& a, const Sorted& b) {
        const std::size_t common = std::min(a.key.size(), b.key.size());
        for (std::size_t i = 0; i < common; ++i) {
            if (a.key[i] != b.key[i]) {
                return static_cast<unsigned char>(a.key[i]) < static_cast<unsigned char>(b.key[i]);
            }
        }
        return a.key.size() != b.key.size() ? a.key.size() < b.key.size() : a.order < b.order;
    }

    // A folder's search mostly gives its names in order already, so the runs in order are
    // found and merged pairwise: a list of a few runs costs a few passes, where a sort costs
    // many comparisons for each name.
    static void sortByRuns(std::vector<Sorted>& names) {
        std::vector<std::size_t> bounds{0};
        for (std::size_t i = 1; i < names.size(); ++i) {
            if (inOrder(names[i], names[i - 1])) {
                bounds.push_back(i);
            }
        }
        bounds.push_back(names.size());
        const auto at = [&names](std::size_t i) {
            return names.begin() + static_cast<std::ptrdiff_t>(i);
        };
        while (bounds.size() > 2) {
            std::vector<std::size_t> merged{0};
            for (std::size_t run = 0; run + 2 < bounds.size(); run += 2) {
                std::inplace_merge(at(bounds[run]), at(bounds[run + 1]), at(bounds[run + 2]),
                                   inOrder);
                merged.push_back(bounds[run + 2]);
            }
            if (merged.back() != names.size()) {  // an odd run out, merged in the next pass
                merged.push_back(names.size());
            }
            bounds = std::move(merged);
        }
    }

    void add(const std::string& folder, std::wstring_view file) {
        std::string path;
        path.reserve(folder.size() + 1 + file.size());
        path.append(folder).append(1, '\\');
        const std::size_t nameStart = path.size();
        platform::Utf16::appendUtf8(file, path);
        // The extension is ASCII, as long in UTF-8 as in UTF-16.
        std::string name =
            path.substr(nameStart, path.size() - nameStart - shortcutExtension.size());
        const std::size_t keyStart = m_keys.size();
        std::ranges::transform(name, std::back_inserter(m_keys),
                               [](char c) { return platform::AsciiCase::folded(c); });
        m_found.push_back({keyStart, {std::move(name), std::move(path)}});
    }

    std::string m_keys;  // every folded name, one after the other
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
