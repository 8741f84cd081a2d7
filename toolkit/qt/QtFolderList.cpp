/*
 * Lets the user walk the folder tree by double click or Return, and the program by setPath. Both
 * routes ask the navigator to move and hand its answer to moved(), which refills the model, puts
 * the current row on the folder and reports a real move.
 */
#include "toolkit/qt/QtFolderList.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "toolkit/qt/QtDrives.h"
#include "toolkit/qt/QtFolderListModel.h"

namespace toolkit::qt {

// m_naming is declared before m_navigator, which is constructed with it, so their order in the
// class matters.
QtFolderList::QtFolderList(QWidget* parent)
    : QListView(parent),
      m_folders(new QtFolderListModel(this)),
      m_navigator(m_naming, QtDrives::currentFolder()) {
    setUniformItemSizes(true);
    setModel(m_folders);
    m_folders->setItems(m_navigator.items());
    setCurrentIndex(m_folders->index(m_folders->folderRow()));
}

std::string QtFolderList::path() const { return m_navigator.path(); }

std::expected<void, std::error_code> QtFolderList::setPath(std::string_view path) {
    return moved(m_navigator.setPath(path));
}

std::expected<void, std::error_code> QtFolderList::moved(
    std::expected<FolderNavigator::Move, std::error_code> move) {
    // On an error the rows and the current row stay untouched.
    if (!move) {
        return std::unexpected(move.error());
    }
    m_folders->setItems(m_navigator.items());
    setCurrentIndex(m_folders->index(m_folders->folderRow()));
    // Called last, so a handler that asks for path() finds the list already up to date.
    if (*move == FolderNavigator::Move::Moved && onChange) {
        onChange();
    }
    return {};
}

// A folder that cannot be opened leaves the list as it was, without a message.
void QtFolderList::openSelected() {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        return;
    }
    const std::string folder = m_folders->pathAt(current.row());
    // The row of the folder already open does nothing.
    if (folder != m_navigator.path()) {
        (void)moved(m_navigator.open(folder));
    }
}

void QtFolderList::mouseDoubleClickEvent(QMouseEvent* event) {
    QListView::mouseDoubleClickEvent(event);
    // A double click on the blank area below the rows must not open the current one.
    if (indexAt(event->position().toPoint()).isValid()) {
        openSelected();
    }
}

void QtFolderList::keyPressEvent(QKeyEvent* event) {
    // Return and the keypad's Enter stop here and are not passed to the base class.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        openSelected();
        return;
    }
    QListView::keyPressEvent(event);
}

}  // namespace toolkit::qt
