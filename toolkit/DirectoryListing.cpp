#include "toolkit/DirectoryListing.h"

#include <algorithm>
#include <utility>

#include "toolkit/FilePattern.h"

#ifdef _WIN32
#include <windows.h>

#include <memory>

#include "toolkit/Utf16.h"
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace toolkit {

namespace {

enum class EntryKind { Folder, File, Other };

char folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Sorted without regard to case. Each name is folded once, so that the comparisons are
// plain byte comparisons; names that fold alike keep a fixed order by their own bytes.
void sortForDisplay(std::vector<std::string>& names) {
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(names.size());
    for (std::string& name : names) {
        std::string key = name;
        std::ranges::transform(key, key.begin(), folded);
        keyed.emplace_back(std::move(key), std::move(name));
    }
    std::ranges::sort(keyed);
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        names[i] = std::move(keyed[i].second);
    }
}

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

template <typename Keep>
std::expected<std::vector<std::string>, std::error_code> list(const std::string& folder,
                                                              Keep keep) {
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
            return std::vector<std::string>();  // nothing at all, not even "."
        }
        return std::unexpected(lastError());
    }
    const std::unique_ptr<void, FindCloser> search(first);
    std::vector<std::string> names;
    do {
        if (isListed(found)) {
            std::string name = Utf16::toUtf8(found.cFileName);
            if (keep(kindOf(found), name, [] { return false; })) {
                names.push_back(std::move(name));
            }
        }
    } while (FindNextFileW(search.get(), &found));
    if (GetLastError() != ERROR_NO_MORE_FILES) {
        return std::unexpected(lastError());
    }
    sortForDisplay(names);
    return names;
}

#else

bool isHidden(std::string_view name) { return name.starts_with('.'); }

// Closes the folder however the listing ends.
class OpenFolder {
public:
    explicit OpenFolder(const std::string& folder) : m_folder(opendir(folder.c_str())) {}
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
    ~OpenFolder() {
        if (m_folder != nullptr) {
            closedir(m_folder);
        }
    }

    [[nodiscard]] DIR* get() const { return m_folder; }

private:
    DIR* m_folder;
};

// The kind that the folder itself records saves a stat per entry; links are followed, so
// a link to a folder lists as a folder, and a dangling one not at all.
EntryKind kindOf(int folder, const dirent& entry) {
    if (entry.d_type == DT_DIR) {
        return EntryKind::Folder;
    }
    if (entry.d_type == DT_REG) {
        return EntryKind::File;
    }
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) {
        return EntryKind::Other;
    }
    struct stat status {};
    if (fstatat(folder, entry.d_name, &status, 0) != 0) {
        return EntryKind::Other;  // an entry that cannot be examined is not shown
    }
    return S_ISDIR(status.st_mode)   ? EntryKind::Folder
           : S_ISREG(status.st_mode) ? EntryKind::File
                                     : EntryKind::Other;
}

// Names are looked up relative to the open folder, so the system does not walk the
// folder's whole path again for every entry.
template <typename Keep>
std::expected<std::vector<std::string>, std::error_code> list(const std::string& folder,
                                                              Keep keep) {
    const OpenFolder open(folder);
    if (open.get() == nullptr) {
        return std::unexpected(std::error_code(errno, std::generic_category()));
    }
    const int descriptor = dirfd(open.get());
    std::vector<std::string> names;
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(open.get());
        if (entry == nullptr) {
            if (errno != 0) {
                return std::unexpected(std::error_code(errno, std::generic_category()));
            }
            break;
        }
        const std::string_view name = entry->d_name;
        if (isHidden(name)) {
            continue;
        }
        const auto mayExecute = [&] { return faccessat(descriptor, entry->d_name, X_OK, 0) == 0; };
        if (keep(kindOf(descriptor, *entry), name, mayExecute)) {
            names.emplace_back(name);
        }
    }
    sortForDisplay(names);
    return names;
}

#endif

}  // namespace

std::expected<std::vector<std::string>, std::error_code> DirectoryListing::subfolders(
    const std::string& folder) {
    return list(folder, [](EntryKind kind, std::string_view, const auto&) {
        return kind == EntryKind::Folder;
    });
}

std::expected<std::vector<std::string>, std::error_code> DirectoryListing::files(
    const std::string& folder, const FilePattern& pattern) {
    return list(folder, [&](EntryKind kind, std::string_view name, const auto& mayExecute) {
        if (kind != EntryKind::File) {
            return false;
        }
        return pattern.matchesName(name) || (pattern.asksForPrograms() && mayExecute());
    });
}

}  // namespace toolkit
