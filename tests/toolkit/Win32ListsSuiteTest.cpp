/*
 * Runs the shared ListsSuite tests on real Win32 list controls. Win32Lists supplies the static
 * functions that create and show a window, read the rows of Dir1 and File1, and act on a row by
 * its name. Folder rows come from the toolkit's own items, file rows from the list box itself. To
 * act on a row, the rows are read afresh and the test fails if the name is not among them.
 */
#include <windows.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/Utf16.h"
#include "tests/support/Win32Test.h"
#include "tests/toolkit/ListsSuite.h"
#include "toolkit/win32/Win32Drives.h"
#include "toolkit/win32/Win32FolderList.h"

namespace {

using Names = std::vector<std::string>;
using platform::Utf16;

// The system's list boxes, acted on with the keyboard and the mouse's messages.
class Win32Lists : public support::Win32Test {
protected:
    static std::unique_ptr<toolkit::Window> createLists(
        const toolkit::WindowDesign& design, std::span<const toolkit::ControlDesign> controls) {
        return create(design, controls);
    }
    static void showLists(toolkit::Window& window) { showActive(window); }

    static Names folderItems(toolkit::Window& window) {
        Names names;
        for (const toolkit::FolderItem& item : folderList(window).items()) {
            names.push_back(item.name);
        }
        return names;
    }
    // Selected, then Return, as a user opens a folder from the keyboard.
    static void openFolder(toolkit::Window& window, std::string_view name) {
        const Names items = folderItems(window);
        // Searched from the bottom, because ancestors come before subfolders: with rows "C:\",
        // "A", "A" the subfolder at row 2 is opened, not the ancestor at row 1.
        for (auto row = static_cast<int>(items.size()) - 1; row >= 0; --row) {
            if (items[static_cast<std::size_t>(row)] == name) {
                const HWND list = control(window, "Dir1");
                SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
                SetFocus(list);
                press(list, VK_RETURN);
                return;
            }
        }
        FAIL() << "the folder list shows no " << name;
    }
    static Names fileItems(toolkit::Window& window) {
        const HWND list = control(window, "File1");
        Names names;
        const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            // LB_GETTEXTLEN leaves out the terminator, which LB_GETTEXT does write; it lands on
            // the string's own closing null.
            std::wstring text(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)),
                              L'\0');
            SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(text.data()));
            names.push_back(Utf16::toUtf8(text));
        }
        return names;
    }
    // A click on the item's row.
    static void clickFile(toolkit::Window& window, std::string_view name) {
        const Names items = fileItems(window);
        for (std::size_t row = 0; row < items.size(); ++row) {
            if (items[row] == name) {
                const HWND list = control(window, "File1");
                RECT area{};
                SendMessageW(list, LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&area));
                // Client coordinates, as the mouse messages expect: a row from 16 to 32 is clicked
                // at y = 24. Nothing scrolls here, so the row has to be in view.
                const LPARAM at = MAKELPARAM(area.left + 10, (area.top + area.bottom) / 2);
                // Both messages are queued before settle(), so the release is already waiting when
                // the list box handles the press.
                PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
                PostMessageW(list, WM_LBUTTONUP, 0, at);
                settle();
                return;
            }
        }
        FAIL() << "the file list shows no " << name;
    }
    static std::string driveOf(std::string_view path) {
        return toolkit::win32::Win32Drives::driveOf(path);
    }
    static std::string rootOf(std::string_view drive) {
        return toolkit::win32::Win32Drives::rootOf(drive);
    }

private:
    static toolkit::win32::Win32FolderList& folderList(toolkit::Window& window) {
        // A window of another backend would throw std::bad_cast here.
        return dynamic_cast<toolkit::win32::Win32FolderList&>(window.folderList("Dir1"));
    }
};

}  // namespace

namespace lists_suite {
INSTANTIATE_TYPED_TEST_SUITE_P(Win32, ListsSuite, Win32Lists);
}  // namespace lists_suite
