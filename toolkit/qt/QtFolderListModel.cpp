/*
 * Holds a copy of the navigator's items and renders each as an indented name with an open or
 * closed folder icon. setItems replaces all rows at once, after which folderRow() tells the view
 * which one to make current.
 */
#include "toolkit/qt/QtFolderListModel.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>

#include "toolkit/qt/QtConversions.h"

namespace toolkit::qt {

namespace {

// A folder at depth 3 is thus shown behind 6 blanks.
constexpr int blanksPerStep = 2;

}  // namespace

// The icons are fetched once from the application's style, so the QApplication must exist before
// the model.
QtFolderListModel::QtFolderListModel(QObject* parent)
    : QAbstractListModel(parent),
      m_openIcon(QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon)),
      m_closedIcon(QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon)) {}

void QtFolderListModel::setItems(const std::vector<FolderItem>& items) {
    // The reset clears the view's current index, so the caller has to set it again.
    beginResetModel();
    m_items = items;
    endResetModel();
}

int QtFolderListModel::folderRow() const {
    // Relies on the ancestors coming first. For "/", "/home" and "/home/a" the count is 3 and the
    // folder's row 2. Without items the result is -1, which index() turns into an invalid index.
    const auto ancestors = std::ranges::count_if(m_items, &FolderItem::isAncestor);
    return static_cast<int>(ancestors) - 1;
}

std::string QtFolderListModel::pathAt(int row) const {
    // Returned by value, so the path outlives a later setItems.
    return m_items.at(static_cast<std::size_t>(row)).path;
}

int QtFolderListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

QVariant QtFolderListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount({})) {
        return {};
    }
    const FolderItem& item = m_items.at(static_cast<std::size_t>(index.row()));
    switch (role) {
        case Qt::DisplayRole:
            return QString(static_cast<qsizetype>(item.depth) * blanksPerStep, QLatin1Char(' ')) +
                   QtConversions::toQString(item.name);
        case Qt::AccessibleTextRole:
            return QtConversions::toQString(item.name);
        case Qt::DecorationRole:
            return item.isAncestor ? m_openIcon : m_closedIcon;
        // An empty variant leaves the view to its defaults for other roles.
        default:
            return {};
    }
}

}  // namespace toolkit::qt
