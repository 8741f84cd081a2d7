#include "toolkit/DirectoryListing.h"

#include <algorithm>
#include <filesystem>

#include "toolkit/FilePattern.h"

#ifdef _WIN32
#include <windows.h>

#include <memory>

#include "toolkit/Utf16.h"
#else
#include <unistd.h>
#endif

namespace toolkit {

namespace {

namespace fs = std::filesystem;

enum class EntryKind { Folder, File, Other };

struct Entry {
    std::string name;
    EntryKind kind = EntryKind::Other;
};

using Entries = std::expected<std::vector<Entry>, std::error_code>;

#ifdef _WIN32

// The search hands over each entry's attributes with its name, so hidden and system entries
// are left out without a second look at the file. Programs carry an extension here, so the
// pattern alone decides which files are programs.
struct FindCloser {
    void operator()(HANDLE search) const { FindClose(search); }
};

std::error_code lastError() { return {static_cast<int>(GetLastError()), std::system_category()}; }

EntryKind kindOf(const WIN32_FIND_DATAW& found) {
    return (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::Folder
                                                                    : EntryKind::File;
}

bool isListed(const WIN32_FIND_DATAW& found) {
    const std::wstring_view name = found.cFileName;
    constexpr DWORD unlisted = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    return name != L"." && name != L".." && (found.dwFileAttributes & unlisted) == 0;
}

Entries readEntries(const std::string& folder) {
    std::wstring pattern = Utf16::fromUtf8(folder);
    if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/') {
        pattern.push_back(L'\\');
    }
    pattern.push_back(L'*');
    WIN32_FIND_DATAW found{};
    HANDLE first = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                    nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (first == INVALID_HANDLE_VALUE) {
        if (GetLastError() == ERROR_FILE_NOT_FOUND) {
            return std::vector<Entry>();  // nothing at all, not even "."
        }
        return std::unexpected(lastError());
    }
    const std::unique_ptr<void, FindCloser> search(first);
    std::vector<Entry> entries;
    do {
        if (isListed(found)) {
            entries.push_back({Utf16::toUtf8(found.cFileName), kindOf(found)});
        }
    } while (FindNextFileW(search.get(), &found));
    if (GetLastError() != ERROR_NO_MORE_FILES) {
        return std::unexpected(lastError());
    }
    return entries;
}

bool mayExecute(const std::string& /*folder*/, const std::string& /*name*/) { return false; }

#else

bool isHidden(const std::string& name) { return name.starts_with('.'); }

EntryKind kindOf(const fs::directory_entry& entry) {
    std::error_code ignored;  // an entry that cannot be examined is not shown
    if (entry.is_directory(ignored)) {
        return EntryKind::Folder;
    }
    return entry.is_regular_file(ignored) ? EntryKind::File : EntryKind::Other;
}

// The error_code forms throughout, so that nothing throws into the event loop.
Entries readEntries(const std::string& folder) {
    std::error_code error;
    fs::directory_iterator entry(fs::path(std::u8string(folder.begin(), folder.end())), error);
    std::vector<Entry> entries;
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        const std::u8string name = entry->path().filename().u8string();
        std::string utf8(name.begin(), name.end());
        if (!isHidden(utf8)) {
            entries.push_back({std::move(utf8), kindOf(*entry)});
        }
    }
    if (error) {
        return std::unexpected(error);
    }
    return entries;
}

bool mayExecute(const std::string& folder, const std::string& name) {
    const std::string file = folder + "/" + name;
    return ::access(file.c_str(), X_OK) == 0;
}

#endif

void sortForDisplay(std::vector<std::string>& names) {
    const auto folded = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    std::ranges::sort(names, [&](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [&](char x, char y) {
                                                return folded(static_cast<unsigned char>(x)) <
                                                       folded(static_cast<unsigned char>(y));
                                            });
    });
}

template <typename Keep>
std::expected<std::vector<std::string>, std::error_code> list(const std::string& folder,
                                                              Keep keep) {
    auto entries = readEntries(folder);
    if (!entries) {
        return std::unexpected(entries.error());
    }
    std::vector<std::string> names;
    for (Entry& entry : *entries) {
        if (keep(entry)) {
            names.push_back(std::move(entry.name));
        }
    }
    sortForDisplay(names);
    return names;
}

}  // namespace

std::expected<std::vector<std::string>, std::error_code> DirectoryListing::subfolders(
    const std::string& folder) {
    return list(folder, [](const Entry& entry) { return entry.kind == EntryKind::Folder; });
}

std::expected<std::vector<std::string>, std::error_code> DirectoryListing::files(
    const std::string& folder, const FilePattern& pattern) {
    return list(folder, [&](const Entry& entry) {
        if (entry.kind != EntryKind::File) {
            return false;
        }
        return pattern.matchesName(entry.name) ||
               (pattern.asksForPrograms() && mayExecute(folder, entry.name));
    });
}

}  // namespace toolkit
