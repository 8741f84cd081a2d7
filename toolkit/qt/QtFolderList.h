#pragma once

#include <QListView>

#include <string>

#include "toolkit/FolderList.h"
#include "toolkit/FolderNavigator.h"
#include "toolkit/qt/QtDriveNaming.h"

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
    void showItems();
    void openSelected();

    QtFolderListModel* m_folders;  // owned by the view
    QtDriveNaming m_naming;
    FolderNavigator m_navigator;
};

}  // namespace toolkit::qt
