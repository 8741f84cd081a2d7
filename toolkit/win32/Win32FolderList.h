#pragma once

#include <expected>
#include <string>
#include <vector>

#include "toolkit/FolderList.h"
#include "toolkit/FolderNavigator.h"
#include "toolkit/win32/Win32Control.h"
#include "toolkit/win32/Win32DriveNaming.h"
#include "toolkit/win32/Win32Handle.h"

namespace toolkit::win32 {

// The path's ancestors from the drive's root down, each indented one step further, then its
// subfolders. The items are the folders' bare names, so a screen reader reads no indentation;
// the list draws the steps itself. A double click, or Return or Enter, opens a folder.
class Win32FolderList final : public Win32Control, public FolderList {
public:
    Win32FolderList(HWND form, int id, const ControlDesign& design);

    std::string path() const override;
    std::expected<void, std::error_code> setPath(std::string_view path) override;

    const std::vector<FolderItem>& items() const { return m_navigator.items(); }

    void commandReceived(WORD notification) override;
    void returnPressed() override;
    bool drawItem(const DRAWITEMSTRUCT& item) override;

protected:
    void placeAt(int dpi, HFONT font) override;

private:
    void show();
    void openSelected();

    Win32DriveNaming m_naming;
    FolderNavigator m_navigator;
    HFONT m_font = nullptr;
    int m_indent = 0;
    int m_iconSize = 0;
    IconHandle m_openIcon;
    IconHandle m_closedIcon;
};

}  // namespace toolkit::win32
