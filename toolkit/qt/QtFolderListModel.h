#pragma once

#include <QAbstractListModel>
#include <QIcon>

#include <string>
#include <vector>

#include "toolkit/FolderNavigator.h"

namespace toolkit::qt {

// The rows of a folder list, each indented by its depth; the folder's ancestors, the folder
// itself last among them, are drawn as open folders. Screen readers get each folder's name
// without the indentation.
class QtFolderListModel final : public QAbstractListModel {
public:
    explicit QtFolderListModel(QObject* parent);

    void setItems(const std::vector<FolderItem>& items);
    // The row of the folder itself.
    int folderRow() const;
    std::string pathAt(int row) const;

    int rowCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QIcon m_openIcon;
    QIcon m_closedIcon;
    std::vector<FolderItem> m_items;
};

}  // namespace toolkit::qt
