#include "toolkit/qt/QtFolderListModel.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>
#include <filesystem>

#include "toolkit/qt/QtConversions.h"

namespace toolkit::qt {

namespace {

constexpr int blanksPerStep = 2;

std::string withoutTrailingSeparator(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

}  // namespace

QtFolderListModel::QtFolderListModel(QObject* parent)
    : QAbstractListModel(parent),
      m_openIcon(QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon)),
      m_closedIcon(QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon)) {}

void QtFolderListModel::setFolder(const std::string& folder, std::vector<std::string> subfolders) {
    beginResetModel();
    m_folder = folder;
    m_ancestors.clear();
    std::filesystem::path ancestor;
    for (const auto& part : std::filesystem::path(folder)) {
        ancestor /= part;
        std::string name = part.string();
        if (!name.empty()) {  // empty after a trailing separator
            m_ancestors.push_back({std::move(name), withoutTrailingSeparator(ancestor.string())});
        }
    }
    m_subfolders = std::move(subfolders);
    endResetModel();
}

int QtFolderListModel::folderRow() const { return static_cast<int>(m_ancestors.size()) - 1; }

std::string QtFolderListModel::pathAt(int row) const {
    if (row < static_cast<int>(m_ancestors.size())) {
        return m_ancestors.at(static_cast<std::size_t>(row)).path;
    }
    return (std::filesystem::path(m_folder) / nameAt(row)).string();
}

int QtFolderListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_ancestors.size() + m_subfolders.size());
}

QVariant QtFolderListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount({})) {
        return {};
    }
    const int row = index.row();
    switch (role) {
        case Qt::DisplayRole:
            return QString(static_cast<qsizetype>(depthOf(row)) * blanksPerStep, QLatin1Char(' ')) +
                   QtConversions::toQString(nameAt(row));
        case Qt::AccessibleTextRole:
            return QtConversions::toQString(nameAt(row));
        case Qt::DecorationRole:
            return row <= folderRow() ? m_openIcon : m_closedIcon;
        default:
            return {};
    }
}

const std::string& QtFolderListModel::nameAt(int row) const {
    const auto ancestors = static_cast<int>(m_ancestors.size());
    if (row < ancestors) {
        return m_ancestors.at(static_cast<std::size_t>(row)).name;
    }
    return m_subfolders.at(static_cast<std::size_t>(row - ancestors));
}

int QtFolderListModel::depthOf(int row) const {
    return std::min(row, static_cast<int>(m_ancestors.size()));
}

}  // namespace toolkit::qt
