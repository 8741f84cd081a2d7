#include "platform/DirectoryListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

using EntryKind = DirectoryListing::EntryKind;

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
}  // namespace

std::expected<std::vector<std::string>, std::error_code> DirectoryListing::list(
    const std::string& folder, const Keep& keep) {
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

}  // namespace platform
