#include "toolkit/qt/QtFolderList.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>

#include <filesystem>

#include "toolkit/DirectoryListing.h"
#include "toolkit/qt/QtConversions.h"
#include "toolkit/qt/QtDrives.h"

namespace toolkit::qt {

namespace {

constexpr int pathRole = Qt::UserRole;

std::string cleaned(std::string_view path) {
    return std::filesystem::path(std::string(path)).lexically_normal().string();
}

std::string withoutTrailingSeparator(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

QListWidgetItem* itemFor(const std::string& name, const std::string& path, int depth,
                         QStyle::StandardPixmap icon) {
    auto* item =
        new QListWidgetItem(QApplication::style()->standardIcon(icon),
                            QString(depth * 2, QLatin1Char(' ')) + QtConversions::toQString(name));
    item->setData(pathRole, QByteArray::fromStdString(path));
    return item;
}

}  // namespace

QtFolderList::QtFolderList(QWidget* parent) : QListWidget(parent) {
    setUniformItemSizes(true);
    const std::string current = QtConversions::fromQString(QDir::currentPath());
    // The process's current directory may be unreadable; the list then starts empty on it.
    if (!open(current)) {
        m_path = current;
        m_driveFolders[QtDrives::driveOf(current)] = current;
    }
}

std::string QtFolderList::path() const { return m_path; }

std::expected<void, std::error_code> QtFolderList::setPath(std::string_view path) {
    const std::string wanted = withoutTrailingSeparator(cleaned(path));
    const auto remembered = m_driveFolders.find(wanted);
    const bool isDrive = QtDrives::driveOf(wanted) == wanted;
    if (isDrive && remembered != m_driveFolders.end()) {
        return open(remembered->second);
    }
    return open(wanted);
}

std::expected<void, std::error_code> QtFolderList::open(const std::string& folder) {
    const auto subfolders = DirectoryListing::subfolders(folder);
    if (!subfolders) {
        return std::unexpected(subfolders.error());
    }
    const bool moved = folder != m_path;
    m_path = folder;
    m_driveFolders[QtDrives::driveOf(folder)] = folder;

    clear();
    const std::filesystem::path current(folder);
    int depth = 0;
    std::filesystem::path ancestor;
    for (const auto& part : current) {
        ancestor /= part;
        const std::string name = part.string();
        if (name.empty()) {
            continue;  // a trailing separator
        }
        addItem(itemFor(name, withoutTrailingSeparator(ancestor.string()), depth++,
                        QStyle::SP_DirOpenIcon));
    }
    setCurrentRow(count() - 1);
    for (const std::string& name : *subfolders) {
        addItem(itemFor(name, (current / name).string(), depth, QStyle::SP_DirClosedIcon));
    }
    if (moved && onChange) {
        onChange();
    }
    return {};
}

// A folder that cannot be opened leaves the list as it was, without a message.
void QtFolderList::openSelected() {
    if (const QListWidgetItem* item = currentItem()) {
        const std::string folder = item->data(pathRole).toByteArray().toStdString();
        if (folder != m_path) {
            (void)open(folder);
        }
    }
}

void QtFolderList::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    if (itemAt(event->position().toPoint()) != nullptr) {
        openSelected();
    }
}

void QtFolderList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        openSelected();
        return;
    }
    QListWidget::keyPressEvent(event);
}

}  // namespace toolkit::qt
