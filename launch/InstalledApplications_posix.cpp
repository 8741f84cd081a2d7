#include "launch/InstalledApplications.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string_view>

#include "launch/DesktopMenu.h"
#include "platform/UntrustedFile.h"

namespace launch {

namespace {

// As for a dropped entry: far more than any real one holds.
constexpr std::size_t largestEntry = std::size_t{1024} * 1024;
constexpr std::string_view entryExtension = ".desktop";

struct DirectoryClose {
    void operator()(DIR* directory) const { closedir(directory); }
};

// An unset or empty variable stands for its default.
std::string environmentOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): one thread
    return value != nullptr && value[0] != '\0' ? std::string(value) : fallback;
}

bool isFolder(const std::string& path, unsigned char type) {
    if (type == DT_DIR) {
        return true;
    }
    struct stat status {};
    return (type == DT_LNK || type == DT_UNKNOWN) && stat(path.c_str(), &status) == 0 &&
           S_ISDIR(status.st_mode);
}

// Reads the folder's applications as the desktop does, sub-folders included, each known by its
// desktop ID: its path below the "applications" folder with "-" for "/". An ID that an
// earlier folder holds already is that one's, even where it is hidden there.
class ApplicationsReader {
public:
    void read(const std::string& folder, const std::string& idPrefix) {
        const std::unique_ptr<DIR, DirectoryClose> directory(opendir(folder.c_str()));
        if (directory == nullptr) {
            return;
        }
        while (const dirent* entry = readdir(directory.get())) {
            const std::string_view name = entry->d_name;
            if (name == "." || name == "..") {
                continue;
            }
            const std::string path = folder + '/' + std::string(name);
            if (name.ends_with(entryExtension)) {
                const std::string id = idPrefix + std::string(name);
                if (m_seen.insert(id).second) {
                    add(path);
                }
            } else if (isFolder(path, entry->d_type)) {
                read(path, idPrefix + std::string(name) + '-');
            }
        }
    }

    std::vector<InstalledApplication> take() { return std::move(m_applications); }

private:
    // The entry is read as a dropped one is, once and never from a pipe or another user's
    // file, so that no entry in the way can stall the list or name an application falsely;
    // the desktop's menu decides from the text whether and under which name it is listed.
    void add(const std::string& path) {
        const auto text = platform::UntrustedFile::read(path, largestEntry);
        if (!text) {
            return;
        }
        if (std::optional<std::string> name = DesktopMenu::shownName(*text)) {
            m_applications.push_back({std::move(*name), path});
        }
    }

    std::set<std::string> m_seen;
    std::vector<InstalledApplication> m_applications;
};

}  // namespace

// The folders the desktop's own menus read, with the same defaults; read each time, so that
// the list follows the session's environment.
std::vector<std::string> InstalledApplications::systemFolders() {
    const std::string home = environmentOr("HOME", "");
    std::vector<std::string> folders{
        environmentOr("XDG_DATA_HOME", home.empty() ? std::string() : home + "/.local/share")};
    // A relative folder is ignored, as the desktop ignores it.
    if (!folders.front().starts_with('/')) {
        folders.front().clear();
    }
    const std::string dataFolders = environmentOr("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
    std::string_view rest = dataFolders;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find(':'), rest.size());
        if (rest.substr(0, end).starts_with('/')) {
            folders.emplace_back(rest.substr(0, end));
        }
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return folders;
}

std::vector<InstalledApplication> InstalledApplications::listFrom(
    const std::vector<std::string>& folders) {
    ApplicationsReader reader;
    for (const std::string& folder : folders) {
        if (!folder.empty()) {
            reader.read(folder + "/applications", "");
        }
    }
    std::vector<InstalledApplication> applications = reader.take();
    sortByName(applications);
    return applications;
}

}  // namespace launch
