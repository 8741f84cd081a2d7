#pragma once

#include <QListView>

#include <map>
#include <string>
#include <vector>

#include "toolkit/FolderList.h"

namespace toolkit::qt {

class QtFolderListModel;

// The path's ancestors from the root down, then its subfolders, each indented one step
// further, as a classic folder list shows them. The ancestors are shown even when the path
// itself cannot be listed, so that the user can always go up.
class QtFolderList final : public QListView, public FolderList {
public:
    explicit QtFolderList(QWidget* parent);

    std::string path() const override;
    std::expected<void, std::error_code> setPath(std::string_view path) override;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::expected<void, std::error_code> open(const std::string& folder);
    void showFolder(const std::string& folder, std::vector<std::string> subfolders);
    void openSelected();

    QtFolderListModel* m_folders;  // owned by the view
    std::string m_path;
    // Each drive's current folder, by the drive's mount point.
    std::map<std::string, std::string> m_driveFolders;
};

}  // namespace toolkit::qt
