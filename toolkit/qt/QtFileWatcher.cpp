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

}  // namespace

QtFileWatcher::QtFileWatcher(const std::filesystem::path& file)
    : m_path(file), m_file(qtPath(file)) {
    m_watcher.addPath(qtPath(folderOf(file)));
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

void QtFileWatcher::fileChanged() {
    follow(identity());
    report();
}

// Files made, removed or renamed in the folder: only the watched file's own coming or going,
// or another file taking its name, is news.
void QtFileWatcher::folderChanged() {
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
