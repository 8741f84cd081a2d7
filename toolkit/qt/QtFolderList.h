#pragma once

#include <QListWidget>

#include <map>
#include <string>

#include "toolkit/FolderList.h"

namespace toolkit::qt {

// The path's ancestors from the root down, then its subfolders, each indented one step
// further, as a classic folder list shows them.
class QtFolderList final : public QListWidget, public FolderList {
public:
    explicit QtFolderList(QWidget* parent);

    std::string path() const override;
    std::expected<void, std::error_code> setPath(std::string_view path) override;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::expected<void, std::error_code> open(const std::string& folder);
    void openSelected();

    std::string m_path;
    // Each drive's current folder, by the drive's mount point.
    std::map<std::string, std::string> m_driveFolders;
};

}  // namespace toolkit::qt
