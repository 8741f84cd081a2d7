/*
 * Answers a view's requests from the list's files at the moment of asking, row n being entry n of
 * names(). It keeps no copy, so a modification of the files has to go through change() for the
 * views to drop their old rows.
 */
#include "toolkit/qt/QtFileListModel.h"

#include "toolkit/qt/QtConversions.h"

namespace toolkit::qt {

QtFileListModel::QtFileListModel(QObject* parent, const MatchingFiles& files)
    : QAbstractListModel(parent), m_files(files) {}

void QtFileListModel::change(const std::function<void()>& change) {
    beginResetModel();
    // The parameter hides the method of the same name, so this runs the caller's function.
    change();
    endResetModel();
}

const std::string& QtFileListModel::nameAt(int row) const {
    // Throws std::out_of_range past the end, and for -1 too, which the cast makes huge.
    return m_files.names().at(static_cast<std::size_t>(row));
}

int QtFileListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is itself a row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_files.names().size());
}

QVariant QtFileListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount({})) {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
            return QtConversions::toQString(nameAt(index.row()));
        // An application's file tells apart two of the same name.
        case Qt::ToolTipRole:
        case Qt::AccessibleDescriptionRole: {
            const std::string file =
                m_files.applicationFileAt(static_cast<std::size_t>(index.row()));
            return file.empty() ? QVariant() : QVariant(QtConversions::toQString(file));
        }
        default:
            return {};
    }
}

}  // namespace toolkit::qt
