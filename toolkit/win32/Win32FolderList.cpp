#include "toolkit/win32/Win32FolderList.h"

#include <shellapi.h>

#include <algorithm>

#include "platform/Utf16.h"
#include "toolkit/win32/Win32DeviceContext.h"
#include "toolkit/win32/Win32Dpi.h"
#include "toolkit/win32/Win32Drives.h"
#include "toolkit/win32/Win32ListRefill.h"
#include "toolkit/win32/Win32Ole.h"

namespace toolkit::win32 {

namespace {

constexpr int indentTwips = 120;     // one step of indentation
constexpr int smallIconPixels = 16;  // at the classic DPI
constexpr int itemPadding = 2;

// The shell's folder picture, without looking at any real folder.
IconHandle folderIcon(UINT openness) {
    SHFILEINFOW info{};
    // The shell wants COM for its pictures; without it the list shows no folder pictures.
    (void)Win32Ole::start();
    SHGetFileInfoW(L"folder", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof info,
                   SHGFI_ICON | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES | openness);
    return IconHandle(info.hIcon);
}

}  // namespace

Win32FolderList::Win32FolderList(HWND form, int id, const ControlDesign& design)
    : Win32Control(form, id, design,
                   {L"LISTBOX",
                    WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                        LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                    WS_EX_CLIENTEDGE}),
      m_navigator(m_naming, Win32Drives::currentFolder()),
      m_openIcon(folderIcon(SHGFI_OPENICON)),
      m_closedIcon(folderIcon(0)) {
    m_navigator.onShown = [this] { show(); };
    m_navigator.onChanged = [this] {
        if (onChange) {
            onChange();
        }
    };
    show();
}

std::string Win32FolderList::path() const { return m_navigator.path(); }

std::expected<void, std::error_code> Win32FolderList::setPath(std::string_view path) {
    return m_navigator.goTo(path);
}

void Win32FolderList::placeAt(int dpi, HFONT font) {
    Win32Control::placeAt(dpi, font);
    // The font is borrowed, not owned. drawItem selects it at each paint, so it must stay alive
    // until placeAt is given another.
    m_font = font;
    m_indent = Win32Dpi::pixels(indentTwips, dpi);
    // At one and a half times the classic DPI, for example, 16 pixels become 24.
    m_iconSize = MulDiv(smallIconPixels, dpi, Win32Dpi::classicDpi);
    // A row must hold the taller of text and icon. With LBS_OWNERDRAWFIXED one height serves all
    // rows, so the index sent with it is 0.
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
    // itemID is unsigned, so the -1 that stands for no item becomes a huge number and is caught
    // here too.
    if (item.itemID >= items().size()) {
        return true;  // an empty list draws only its focus
    }
    const FolderItem& folder = items()[item.itemID];
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const RECT& area = item.rcItem;
    // With an indent of 8 pixels, an item at depth 2 has its icon 2 + 2 * 8 = 18 pixels from the
    // row's left edge.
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
    // DT_NOPREFIX keeps an ampersand in a folder's name from being taken as an underline mark.
    DrawTextW(item.hDC, name.c_str(), static_cast<int>(name.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    // The device context was lent for this one item, so its former font goes back before
    // returning.
    SelectObject(item.hDC, previous);
    if ((item.itemState & ODS_FOCUS) != 0) {
        // The focus rectangle is drawn by XOR, so it must come once, after the background has been
        // filled afresh.
        DrawFocusRect(item.hDC, &area);
    }
    return true;
}

void Win32FolderList::show() {
    const std::vector<FolderItem>& items = m_navigator.items();
    const Win32ListRefill refill(handle(), items.size());
    std::size_t current = 0;
    for (const FolderItem& item : items) {
        SendMessageW(handle(), LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(platform::Utf16::fromUtf8(item.name).c_str()));
        if (item.isAncestor) {
            current = &item - items.data();
        }
    }
    SendMessageW(handle(), LB_SETCURSEL, current, 0);
}

void Win32FolderList::openSelected() {
    if (const auto selected = SendMessageW(handle(), LB_GETCURSEL, 0, 0); selected >= 0) {
        m_navigator.openItem(static_cast<std::size_t>(selected));
    }
}

}  // namespace toolkit::win32
