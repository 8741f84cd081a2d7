/*
 * Joins a list view to a navigator that holds the path and supplies the rows. A double click,
 * Return or Enter hands it the current row's number. Its onShown refills the model, and its
 * onChanged is passed on to the list's own onChange.
 */
#include "toolkit/qt/QtFolderList.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "toolkit/qt/QtDrives.h"
#include "toolkit/qt/QtFolderListModel.h"

namespace toolkit::qt {

QtFolderList::QtFolderList(QWidget* parent)
    : QListView(parent),
      m_folders(new QtFolderListModel(this)),
      m_navigator(m_naming, QtDrives::currentFolder()) {
    setUniformItemSizes(true);
    setModel(m_folders);
    m_navigator.onShown = [this] { showItems(); };
    m_navigator.onChanged = [this] {
        if (onChange) {
            onChange();
        }
    };
    // The navigator got its first folder before onShown was set, so the first rows are put in
    // here.
    showItems();
}

std::string QtFolderList::path() const { return m_navigator.path(); }

std::expected<void, std::error_code> QtFolderList::setPath(std::string_view path) {
    return m_navigator.goTo(path);
}

void QtFolderList::showItems() {
    m_folders->setItems(m_navigator.items());
    // For /usr/lib the rows begin with the root, usr and lib, and lib becomes current.
    setCurrentIndex(m_folders->index(m_folders->folderRow()));
}

void QtFolderList::openSelected() {
    if (const QModelIndex current = currentIndex(); current.isValid()) {
        m_navigator.openItem(static_cast<std::size_t>(current.row()));
    }
}

void QtFolderList::mouseDoubleClickEvent(QMouseEvent* event) {
    QListView::mouseDoubleClickEvent(event);
    // A double click below the last row must not open whichever row is current.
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
