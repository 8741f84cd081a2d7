#pragma once

#include <QFileSystemWatcher>

#include <filesystem>

#include "toolkit/FileWatcher.h"

namespace toolkit::qt {

// Watches the file and its folder through Qt, which stops watching a file once it has been
// removed or replaced; the folder's notices then bring the file back under watch, and tell
// of a file that appeared or went. Other changes in the folder say nothing. Where the name is
// a link, the folders that the links lead to are watched too, so that a target that is
// removed and made again is taken up again.
class QtFileWatcher final : public FileWatcher {
public:
    explicit QtFileWatcher(const std::filesystem::path& file);

private:
    // What a file under the name is: none, or which one by its device and inode.
    struct Identity {
        bool exists = false;
        unsigned long long device = 0;
        unsigned long long inode = 0;

        friend bool operator==(const Identity&, const Identity&) = default;
    };

    Identity identity() const;
    void watchFoldersOnTheWay();
    void fileChanged();
    void folderChanged();
    void follow(const Identity& now);
    void report() const;

    const std::filesystem::path m_path;
    // Qt takes names as text; a relative one, as the record file's is, does not depend on
    // the names of the folders above it, which may not be UTF-8.
    const QString m_file;
    QFileSystemWatcher m_watcher;
    Identity m_identity;
};

}  // namespace toolkit::qt
