#include "toolkit/DirectoryListing.h"

#include <algorithm>
#include <utility>

#include "toolkit/FilePattern.h"

#ifdef _WIN32
#include <filesystem>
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

bool isHidden(std::string_view name) { return name.starts_with('.'); }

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

namespace fs = std::filesystem;

// Programs on this platform carry an extension, so the pattern alone decides.
template <typename Keep>
std::expected<std::vector<std::string>, std::error_code> list(const std::string& folder,
                                                              Keep keep) {
    std::error_code error;
    fs::directory_iterator entries(fs::path(folder), error);
    std::vector<std::string> names;
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        std::string name = entries->path().filename().string();
        std::error_code ignored;  // an entry that cannot be examined is not shown
        const EntryKind kind = entries->is_directory(ignored)      ? EntryKind::Folder
                               : entries->is_regular_file(ignored) ? EntryKind::File
                                                                   : EntryKind::Other;
        if (!isHidden(name) && keep(kind, name, [] { return false; })) {
            names.push_back(std::move(name));
        }
    }
    if (error) {
        return std::unexpected(error);
    }
    sortForDisplay(names);
    return names;
}

#else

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
