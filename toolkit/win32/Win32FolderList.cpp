#include "toolkit/win32/Win32FolderList.h"

#include <shellapi.h>

#include <algorithm>

#include "platform/DirectoryListing.h"
#include "platform/Utf16.h"
#include "toolkit/win32/Win32DeviceContext.h"
#include "toolkit/win32/Win32Dpi.h"
#include "toolkit/win32/Win32Drives.h"

namespace toolkit::win32 {

namespace {

constexpr int indentTwips = 120;     // one step of indentation
constexpr int smallIconPixels = 16;  // at the classic DPI
constexpr int itemPadding = 2;

// The shell's folder picture, without looking at any real folder.
IconHandle folderIcon(UINT openness) {
    SHFILEINFOW info{};
    SHGetFileInfoW(L"folder", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof info,
                   SHGFI_ICON | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES | openness);
    return IconHandle(info.hIcon);
}

std::string joined(const std::string& folder, const std::string& name) {
    return folder.ends_with('\\') ? folder + name : folder + "\\" + name;
}

}  // namespace

Win32FolderList::Win32FolderList(HWND form, int id, const ControlDesign& design)
    : Win32Control(form, id, design,
                   {L"LISTBOX",
                    WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                        LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                    WS_EX_CLIENTEDGE}),
      m_openIcon(folderIcon(SHGFI_OPENICON)),
      m_closedIcon(folderIcon(0)) {
    const std::string current = Win32Drives::currentFolder();
    // A current folder that cannot be read still shows its ancestors, so the user can go up.
    if (!open(current)) {
        show(current, {});
    }
}

std::string Win32FolderList::path() const { return m_path; }

// A drive stands for its current folder; when that cannot be read, for its root. Only when
// the root cannot be read either, say for a drive without a medium, does the list stay.
std::expected<void, std::error_code> Win32FolderList::setPath(std::string_view path) {
    if (!Win32Drives::isDrive(path)) {
        return open(Win32Drives::fullPath(path));
    }
    const std::string drive = Win32Drives::driveOf(path);
    const auto remembered = m_driveFolders.find(drive);
    const std::string current = remembered != m_driveFolders.end()
                                    ? remembered->second
                                    : Win32Drives::currentFolderOf(drive);
    if (auto opened = open(current); opened || current == Win32Drives::rootOf(drive)) {
        return opened;
    }
    return open(Win32Drives::rootOf(drive));
}

std::vector<Win32FolderList::Item> Win32FolderList::itemsFor(
    const std::string& folder, const std::vector<std::string>& subfolders) {
    std::vector<Item> items;
    const std::string drive = Win32Drives::driveOf(folder);
    std::string ancestor = Win32Drives::rootOf(drive);
    items.push_back({ancestor, ancestor, 0, true});
    std::string_view rest =
        std::string_view(folder).substr(std::min(ancestor.size(), folder.size()));
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\\'), rest.size());
        const std::string name(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (name.empty()) {
            continue;
        }
        ancestor = joined(ancestor, name);
        items.push_back({name, ancestor, static_cast<int>(items.size()), true});
    }
    const int depth = static_cast<int>(items.size());
    for (const std::string& name : subfolders) {
        items.push_back({name, joined(folder, name), depth, false});
    }
    return items;
}

void Win32FolderList::place(int dpi, HFONT font) {
    Win32Control::place(dpi, font);
    m_font = font;
    m_indent = Win32Dpi::pixels(indentTwips, dpi);
    m_iconSize = MulDiv(smallIconPixels, dpi, Win32Dpi::classicDpi);
    const int height =
        std::max(Win32DeviceContext(handle(), font).lineHeight(), m_iconSize) + itemPadding;
    SendMessageW(handle(), LB_SETITEMHEIGHT, 0, height);
    InvalidateRect(handle(), nullptr, TRUE);
}

void Win32FolderList::commandReceived(WORD notification) {
    if (notification == LBN_DBLCLK) {
        openSelected();
    }
}

void Win32FolderList::returnPressed() { openSelected(); }

bool Win32FolderList::drawItem(const DRAWITEMSTRUCT& item) {
    if (item.itemID >= m_items.size()) {
        return true;  // an empty list draws only its focus
    }
    const Item& folder = m_items[item.itemID];
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const RECT& area = item.rcItem;
    int left = area.left + itemPadding + folder.depth * m_indent;
    const int iconTop = area.top + (area.bottom - area.top - m_iconSize) / 2;
    DrawIconEx(item.hDC, left, iconTop, folder.isAncestor ? m_openIcon.get() : m_closedIcon.get(),
               m_iconSize, m_iconSize, 0, nullptr, DI_NORMAL);
    left += m_iconSize + itemPadding;

    const HGDIOBJ previous = SelectObject(item.hDC, m_font);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT text{left, area.top, area.right, area.bottom};
    const std::wstring name = platform::Utf16::fromUtf8(folder.name);
    DrawTextW(item.hDC, name.c_str(), static_cast<int>(name.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(item.hDC, previous);
    if ((item.itemState & ODS_FOCUS) != 0) {
        DrawFocusRect(item.hDC, &area);
    }
    return true;
}

std::expected<void, std::error_code> Win32FolderList::open(const std::string& folder) {
    if (folder.empty()) {
        return std::unexpected(std::make_error_code(std::errc::invalid_argument));
    }
    const auto subfolders = platform::DirectoryListing::subfolders(folder);
    if (!subfolders) {
        return std::unexpected(subfolders.error());
    }
    const bool moved = folder != m_path;
    show(folder, *subfolders);
    if (moved && onChange) {
        onChange();
    }
    return {};
}

void Win32FolderList::show(const std::string& folder, const std::vector<std::string>& subfolders) {
    m_path = folder;
    m_driveFolders[Win32Drives::driveOf(folder)] = folder;
    m_items = itemsFor(folder, subfolders);
    SendMessageW(handle(), WM_SETREDRAW, FALSE, 0);
    SendMessageW(handle(), LB_RESETCONTENT, 0, 0);
    std::size_t current = 0;
    for (const Item& item : m_items) {
        SendMessageW(handle(), LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(platform::Utf16::fromUtf8(item.name).c_str()));
        if (item.isAncestor) {
            current = &item - m_items.data();
        }
    }
    SendMessageW(handle(), LB_SETCURSEL, current, 0);
    SendMessageW(handle(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(handle(), nullptr, TRUE);
}

// A folder that cannot be opened leaves the list as it was, without a message.
void Win32FolderList::openSelected() {
    const auto selected = SendMessageW(handle(), LB_GETCURSEL, 0, 0);
    if (selected < 0 || static_cast<std::size_t>(selected) >= m_items.size()) {
        return;
    }
    const std::string folder = m_items[static_cast<std::size_t>(selected)].path;
    if (folder != m_path) {
        (void)open(folder);
    }
}

}  // namespace toolkit::win32
