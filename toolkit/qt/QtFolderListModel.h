#pragma once

#include <QAbstractListModel>
#include <QIcon>

#include <string>
#include <vector>

namespace toolkit::qt {

// The rows of a folder list: the folder's ancestors from the root down, the folder itself
// last among them, each indented one step further and drawn as an open folder; then the
// folder's subfolders, indented one step further still. Screen readers get each folder's
// name without the indentation.
class QtFolderListModel final : public QAbstractListModel {
public:
    explicit QtFolderListModel(QObject* parent);

    void setFolder(const std::string& folder, std::vector<std::string> subfolders);
    // The row of the folder itself.
    int folderRow() const;
    std::string pathAt(int row) const;

    int rowCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    struct Ancestor {
        std::string name;
        std::string path;
    };

    const std::string& nameAt(int row) const;
    int depthOf(int row) const;

    QIcon m_openIcon;
    QIcon m_closedIcon;
    std::string m_folder;
    std::vector<Ancestor> m_ancestors;
    std::vector<std::string> m_subfolders;
};

}  // namespace toolkit::qt
