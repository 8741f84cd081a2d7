#include "toolkit/qt/QtFolderList.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <filesystem>

#include "platform/DirectoryListing.h"
#include "toolkit/qt/QtConversions.h"
#include "toolkit/qt/QtDrives.h"
#include "toolkit/qt/QtFolderListModel.h"

namespace toolkit::qt {

namespace {

std::string cleaned(std::string_view path) {
    std::string normal = std::filesystem::path(std::string(path)).lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') {
        normal.pop_back();
    }
    return normal;
}

}  // namespace

QtFolderList::QtFolderList(QWidget* parent)
    : QListView(parent), m_folders(new QtFolderListModel(this)) {
    setUniformItemSizes(true);
    setModel(m_folders);
    const std::string current = QtDrives::currentFolder();
    // The process's current directory may be one that can be entered but not listed; the
    // list then shows its ancestors alone.
    if (!open(current)) {
        showFolder(current, {});
    }
}

std::string QtFolderList::path() const { return m_path; }

std::expected<void, std::error_code> QtFolderList::setPath(std::string_view path) {
    const std::string wanted = cleaned(path);
    const auto remembered = m_driveFolders.find(wanted);
    const bool isDrive = QtDrives::driveOf(wanted) == wanted;
    if (isDrive && remembered != m_driveFolders.end() && remembered->second != wanted) {
        if (auto opened = open(remembered->second)) {
            return opened;
        }
        // The drive's folder may have become unreadable since; its root still leads on.
    }
    return open(wanted);
}

std::expected<void, std::error_code> QtFolderList::open(const std::string& folder) {
    auto subfolders = platform::DirectoryListing::subfolders(folder);
    if (!subfolders) {
        return std::unexpected(subfolders.error());
    }
    showFolder(folder, std::move(*subfolders));
    return {};
}

void QtFolderList::showFolder(const std::string& folder, std::vector<std::string> subfolders) {
    const bool moved = folder != m_path;
    m_path = folder;
    m_driveFolders[QtDrives::driveOf(folder)] = folder;
    m_folders->setFolder(folder, std::move(subfolders));
    setCurrentIndex(m_folders->index(m_folders->folderRow()));
    if (moved && onChange) {
        onChange();
    }
}

// A folder that cannot be opened leaves the list as it was, without a message.
void QtFolderList::openSelected() {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        return;
    }
    const std::string folder = m_folders->pathAt(current.row());
    if (folder != m_path) {
        (void)open(folder);
    }
}

void QtFolderList::mouseDoubleClickEvent(QMouseEvent* event) {
    QListView::mouseDoubleClickEvent(event);
    if (indexAt(event->position().toPoint()).isValid()) {
        openSelected();
    }
}

void QtFolderList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        openSelected();
        return;
    }
    QListView::keyPressEvent(event);
}

}  // namespace toolkit::qt
