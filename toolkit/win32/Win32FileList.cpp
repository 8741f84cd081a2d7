#include "toolkit/win32/Win32FileList.h"

#include "platform/Utf16.h"
#include "toolkit/win32/Win32Drives.h"
#include "toolkit/win32/Win32ListRefill.h"

namespace toolkit::win32 {

Win32FileList::Win32FileList(HWND form, int id, const ControlDesign& design)
    : Win32Control(form, id, design,
                   {L"LISTBOX", WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                    WS_EX_CLIENTEDGE}),
      m_files(Win32Drives::currentFolder()) {
    refresh();
}

void Win32FileList::setPattern(std::string_view pattern) {
    // The same pattern again skips the refill, which would drop the selection.
    if (!m_files.hasPattern(pattern)) {
        m_files.setPattern(pattern);
        refresh();
    }
}

void Win32FileList::setFolder(std::string_view folder) {
    m_files.setFolder(folder);
    refresh();
}

std::string Win32FileList::folder() const { return m_files.folder(); }

std::string Win32FileList::selectedFile() const {
    const auto selected = SendMessageW(handle(), LB_GETCURSEL, 0, 0);
    const std::vector<std::string>& names = m_files.names();
    // LB_GETCURSEL gives LB_ERR, which is -1, when no row is selected.
    if (selected < 0 || static_cast<std::size_t>(selected) >= names.size()) {
        return {};
    }
    return names[static_cast<std::size_t>(selected)];
}

std::string Win32FileList::selectedApplication() const {
    const auto selected = SendMessageW(handle(), LB_GETCURSEL, 0, 0);
    return selected < 0 ? std::string()
                        : m_files.applicationFileAt(static_cast<std::size_t>(selected));
}

void Win32FileList::commandReceived(WORD notification) {
    if (notification == LBN_SELCHANGE && !selectedFile().empty() && onClick) {
        onClick();
    }
}

void Win32FileList::refresh() {
    const Win32ListRefill refill(handle(), m_files.names().size());
    std::wstring row;
    for (const std::string& name : m_files.names()) {
        platform::Utf16::fromUtf8(name, row);
        SendMessageW(handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    }
}

}  // namespace toolkit::win32
