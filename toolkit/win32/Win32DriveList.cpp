#include "toolkit/win32/Win32DriveList.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/Utf16.h"
#include "toolkit/ApplicationsPlace.h"
#include "toolkit/win32/Win32Dpi.h"
#include "toolkit/win32/Win32Drives.h"

namespace toolkit::win32 {

namespace {

constexpr int visibleDrives = 8;  // rows of the opened list
constexpr int fieldBorder = 6;    // the selection field's edge, both sides together

}  // namespace

Win32DriveList::Win32DriveList(HWND form, int id, const ControlDesign& design)
    : Win32Control(form, id, design,
                   {L"COMBOBOX", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS}),
      m_current(Win32Drives::driveOf(Win32Drives::currentFolder())) {
    fill();
}

std::string Win32DriveList::currentDrive() const {
    const auto selected = SendMessageW(handle(), CB_GETCURSEL, 0, 0);
    if (selected < 0 || static_cast<std::size_t>(selected) >= m_drives.size()) {
        return m_current;
    }
    return m_drives[static_cast<std::size_t>(selected)];
}

// The rectangle's height is the selection field's; the opened list hangs below it.
void Win32DriveList::placeAt(int dpi, HFONT font) {
    const RECT area = Win32Dpi::pixels(rect(), dpi);
    const int field = area.bottom - area.top;
    SendMessageW(handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(handle(), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
                 std::max(field - fieldBorder, 1));
    const auto row = SendMessageW(handle(), CB_GETITEMHEIGHT, 0, 0);
    SendMessageW(handle(), CB_SETMINVISIBLE, visibleDrives, 0);
    SetWindowPos(handle(), nullptr, area.left, area.top, area.right - area.left,
                 field + static_cast<int>(row) * visibleDrives, SWP_NOZORDER | SWP_NOACTIVATE);
}

// While the list is open, moving through it only previews; the drive counts once the list
// closes on it. With the list closed, each arrow key picks a drive at once.
void Win32DriveList::commandReceived(WORD notification) {
    switch (notification) {
        case CBN_DROPDOWN:
            fill();
            break;
        case CBN_SELCHANGE:
            if (SendMessageW(handle(), CB_GETDROPPEDSTATE, 0, 0) == FALSE) {
                picked();
            }
            break;
        case CBN_CLOSEUP:
            picked();
            break;
        default:
            break;
    }
}

void Win32DriveList::fill() {
    const std::string selected = currentDrive();
    m_drives.clear();
    SendMessageW(handle(), CB_RESETCONTENT, 0, 0);
    std::vector<Win32Drives::Drive> drives = Win32Drives::logical();
    drives.insert(drives.begin(), {std::string(ApplicationsPlace::name), {}});
    if (std::ranges::none_of(drives, [&](const auto& drive) { return drive.name == selected; })) {
        drives.push_back({selected, {}});  // a network folder, say, has no letter
    }
    for (const Win32Drives::Drive& drive : drives) {
        const std::string text =
            drive.label.empty() ? drive.name : drive.name + " [" + drive.label + "]";
        SendMessageW(handle(), CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(platform::Utf16::fromUtf8(text).c_str()));
        if (drive.name == selected) {
            SendMessageW(handle(), CB_SETCURSEL, m_drives.size(), 0);
        }
        m_drives.push_back(drive.name);
    }
}

void Win32DriveList::picked() {
    const std::string drive = currentDrive();
    if (drive == m_current) {
        return;
    }
    m_current = drive;
    if (onChange) {
        onChange();
    }
}

}  // namespace toolkit::win32
