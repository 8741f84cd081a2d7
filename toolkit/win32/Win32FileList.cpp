#include "toolkit/win32/Win32FileList.h"

#include "platform/DirectoryListing.h"
#include "platform/FilePattern.h"
#include "platform/Utf16.h"
#include "toolkit/win32/Win32Drives.h"

namespace toolkit::win32 {

Win32FileList::Win32FileList(HWND form, int id, const ControlDesign& design)
    : Win32Control(form, id, design,
                   {L"LISTBOX", WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                    WS_EX_CLIENTEDGE}),
      m_folder(Win32Drives::currentFolder()),
      m_pattern(platform::FilePattern::everyFile) {
    refresh();
}

void Win32FileList::setPattern(std::string_view pattern) {
    if (pattern == m_pattern) {
        return;  // nothing to refresh, which spares a rescan of a large folder
    }
    m_pattern = pattern;
    refresh();
}

std::string Win32FileList::pattern() const { return m_pattern; }

void Win32FileList::setFolder(std::string_view folder) {
    m_folder = folder;
    refresh();
}

std::string Win32FileList::folder() const { return m_folder; }

std::string Win32FileList::selectedFile() const {
    const auto selected = SendMessageW(handle(), LB_GETCURSEL, 0, 0);
    if (selected < 0 || static_cast<std::size_t>(selected) >= m_names.size()) {
        return {};
    }
    return m_names[static_cast<std::size_t>(selected)];
}

void Win32FileList::commandReceived(WORD notification) {
    if (notification == LBN_SELCHANGE && !selectedFile().empty() && onClick) {
        onClick();
    }
}

// A folder that cannot be listed shows an empty list, without a message.
void Win32FileList::refresh() {
    SendMessageW(handle(), WM_SETREDRAW, FALSE, 0);
    SendMessageW(handle(), LB_RESETCONTENT, 0, 0);
    auto names = platform::DirectoryListing::files(m_folder, platform::FilePattern(m_pattern));
    m_names = names ? std::move(*names) : std::vector<std::string>();
    SendMessageW(handle(), LB_INITSTORAGE, m_names.size(), 0);
    for (const std::string& name : m_names) {
        SendMessageW(handle(), LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(platform::Utf16::fromUtf8(name).c_str()));
    }
    SendMessageW(handle(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(handle(), nullptr, TRUE);
}

}  // namespace toolkit::win32
