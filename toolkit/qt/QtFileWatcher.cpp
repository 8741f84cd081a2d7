#include "toolkit/qt/QtFileWatcher.h"

#include <sys/stat.h>

#include <QFile>

namespace toolkit::qt {

namespace {

QString qtPath(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// The folder of the file and, where it is a link, the folder of each file its links lead to,
// as far as the kernel would follow them.
QStringList foldersOnTheWay(const std::filesystem::path& file) {
    constexpr int maxLinks = 40;
    QStringList folders{qtPath(folderOf(file))};
    std::filesystem::path at = file;
    for (int hop = 0; hop < maxLinks; ++hop) {
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(at, error);
        if (error) {
            break;  // no link, or none any more: the way ends here
        }
        at = target.is_absolute() ? target : folderOf(at) / target;
        folders.append(qtPath(folderOf(at)));
    }
    folders.removeDuplicates();
    return folders;
}

}  // namespace

QtFileWatcher::QtFileWatcher(const std::filesystem::path& file)
    : m_path(file), m_file(qtPath(file)) {
    watchFoldersOnTheWay();
    follow(identity());
    QObject::connect(&m_watcher, &QFileSystemWatcher::fileChanged, [this] { fileChanged(); });
    QObject::connect(&m_watcher, &QFileSystemWatcher::directoryChanged,
                     [this] { folderChanged(); });
}

QtFileWatcher::Identity QtFileWatcher::identity() const {
    struct stat status {};
    if (::stat(m_path.c_str(), &status) != 0) {
        return {};
    }
    return {true, status.st_dev, status.st_ino};
}

// A link that was changed may lead through other folders now; a folder that cannot be
// watched, as one that is not there, is tried again at the next notice.
void QtFileWatcher::watchFoldersOnTheWay() {
    const QStringList wanted = foldersOnTheWay(m_path);
    for (const QString& folder : m_watcher.directories()) {
        if (!wanted.contains(folder)) {
            m_watcher.removePath(folder);
        }
    }
    const QStringList watched = m_watcher.directories();
    for (const QString& folder : wanted) {
        if (!watched.contains(folder)) {
            m_watcher.addPath(folder);
        }
    }
}

void QtFileWatcher::fileChanged() {
    watchFoldersOnTheWay();
    follow(identity());
    report();
}

// Files made, removed or renamed in the folders: only the watched file's own coming or going,
// or another file taking its name, is news.
void QtFileWatcher::folderChanged() {
    watchFoldersOnTheWay();
    const Identity now = identity();
    if (now == m_identity) {
        return;
    }
    follow(now);
    report();
}

// A watch holds on to a file, not to its name: a file that went, or whose name another one
// took, is let go, and the one under the name now is watched.
void QtFileWatcher::follow(const Identity& now) {
    const bool watched = m_watcher.files().contains(m_file);
    if (watched && now != m_identity) {
        m_watcher.removePath(m_file);
    }
    m_identity = now;
    if (m_identity.exists && !m_watcher.files().contains(m_file)) {
        m_watcher.addPath(m_file);
    }
}

void QtFileWatcher::report() const {
    if (onChange) {
        onChange();
    }
}

}  // namespace toolkit::qt
