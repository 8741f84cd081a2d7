#pragma once

#include <expected>
#include <map>
#include <string>
#include <vector>

#include "toolkit/FolderList.h"
#include "toolkit/win32/Win32Control.h"
#include "toolkit/win32/Win32Handle.h"

namespace toolkit::win32 {

// The path's ancestors from the drive's root down, each indented one step further, then its
// subfolders. The items are the folders' bare names, so a screen reader reads no indentation;
// the list draws the steps itself. A double click, or Return or Enter, opens a folder.
class Win32FolderList final : public Win32Control, public FolderList {
public:
    struct Item {
        std::string name;  // "C:\" for a root, else the folder's own name
        std::string path;  // "C:\", "C:\TOOLS"
        int depth = 0;
        bool isAncestor = false;  // one of the path's folders, the path itself included

        friend bool operator==(const Item&, const Item&) = default;
    };

    Win32FolderList(HWND form, int id, const ControlDesign& design);

    std::string path() const override;
    std::expected<void, std::error_code> setPath(std::string_view path) override;

    // The items the list shows for a folder and its subfolders.
    static std::vector<Item> itemsFor(const std::string& folder,
                                      const std::vector<std::string>& subfolders);
    const std::vector<Item>& items() const { return m_items; }

    void commandReceived(WORD notification) override;
    void returnPressed() override;
    bool drawItem(const DRAWITEMSTRUCT& item) override;

protected:
    void placeAt(int dpi, HFONT font) override;

private:
    std::expected<void, std::error_code> open(const std::string& folder);
    void show(const std::string& folder, const std::vector<std::string>& subfolders);
    void openSelected();

    std::string m_path;
    std::vector<Item> m_items;
    // Each drive's current folder, by the drive's name, as the list last showed it.
    std::map<std::string, std::string> m_driveFolders;
    HFONT m_font = nullptr;
    int m_indent = 0;
    int m_iconSize = 0;
    IconHandle m_openIcon;
    IconHandle m_closedIcon;
};

}  // namespace toolkit::win32
