#include "toolkit/qt/QtFileListModel.h"

#include "toolkit/qt/QtConversions.h"

namespace toolkit::qt {

QtFileListModel::QtFileListModel(QObject* parent) : QAbstractListModel(parent) {}

void QtFileListModel::setNames(std::vector<std::string> names) {
    beginResetModel();
    m_names = std::move(names);
    endResetModel();
}

const std::string& QtFileListModel::nameAt(int row) const {
    return m_names.at(static_cast<std::size_t>(row));
}

int QtFileListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_names.size());
}

QVariant QtFileListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount({}) || role != Qt::DisplayRole) {
        return {};
    }
    return QtConversions::toQString(nameAt(index.row()));
}

}  // namespace toolkit::qt
