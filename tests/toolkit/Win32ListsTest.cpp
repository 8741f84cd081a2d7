// The drive, folder and file lists of the Win32 backend, as the program picker uses them.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/PathText.h"
#include "platform/Utf16.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/Win32Test.h"
#include "toolkit/ApplicationsPlace.h"
#include "toolkit/ControlDesign.h"
#include "toolkit/DriveList.h"
#include "toolkit/FileList.h"
#include "toolkit/FolderList.h"
#include "toolkit/FolderNavigator.h"
#include "toolkit/Window.h"
#include "toolkit/WindowDesign.h"
#include "toolkit/win32/Win32DriveNaming.h"
#include "toolkit/win32/Win32Drives.h"
#include "toolkit/win32/Win32FolderList.h"

namespace {

using support::ScratchDirectory;
using toolkit::ControlDesign;
using toolkit::ControlKind;
using toolkit::FolderNavigator;
using toolkit::WindowDesign;
using toolkit::win32::Win32DriveNaming;
using toolkit::win32::Win32Drives;
using toolkit::win32::Win32FolderList;
using Item = toolkit::FolderItem;
using Names = std::vector<std::string>;
using platform::PathText;
namespace fs = std::filesystem;

// Runs the picker's three lists as real Win32 controls against a small folder tree made for each
// test. The fixture creates the tree and then the window; a test drives a list through its toolkit
// interface or by window messages, and compares what the toolkit reports with what the control
// holds. Handlers set by a test count or record changes, so it also shows which actions are
// reported and which are silent. The two path tests need no list and check the string rules the
// lists rely on.
constexpr WindowDesign picker{.name = "Form2",
                              .caption = "",
                              .rect = {1575, 1665, 6255, 3960},
                              .border = toolkit::Border::None,
                              .taskbar = toolkit::TaskbarPresence::Hidden};
// The names are the keys by which the tests find each control, so renaming one here means renaming
// it in every lookup.
constexpr auto lists = std::to_array<ControlDesign>({
    {"File1", ControlKind::FileList, {840, 1080, 2055, 1620}},
    {"Drive1", ControlKind::DriveList, {3120, 720, 2535, 315}},
    {"Dir1", ControlKind::FolderList, {3120, 1080, 2535, 1605}},
});

// Reads the strings out of the control itself, not the toolkit's copy. List boxes and combo boxes
// number their items from 0 and answer messages of the same shape, so the caller picks the LB_ or
// CB_ pair. An error count of -1 gives an empty result, because the loop never starts.
std::vector<std::wstring> itemsOf(HWND list, UINT countMessage, UINT textMessage) {
    std::vector<std::wstring> items;
    const auto count = SendMessageW(list, countMessage, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // The text messages carry no buffer size, so the buffer must be big enough for the longest
        // item. It is zeroed for each item, so a read that writes nothing yields an empty string
        // instead of the previous name.
        std::array<wchar_t, MAX_PATH> text{};
        SendMessageW(list, textMessage, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(text.data()));
        items.emplace_back(text.data());
    }
    return items;
}

// A folder of programs and others beside the current folder's own file.
bool makeFiles() {
    for (const wchar_t* folder : {L"tools\\inner", L"other", L"Caf\u00e9"}) {
        fs::create_directories(folder);
    }
    // The mixed case matters: the file list test relies on it to show that sorting and patterns
    // ignore case. The file hidden below would match "*.EXE", so its absence there comes from the
    // attribute alone.
    for (const wchar_t* file : {L"tools\\SETUP.EXE", L"tools\\run.Bat", L"tools\\notes.txt",
                                L"tools\\hidden.exe", L"readme.txt"}) {
        ScratchDirectory::writeFile(file, "");
    }
    return SetFileAttributesW(L"tools\\hidden.exe", FILE_ATTRIBUTE_HIDDEN) != FALSE;
}

class Win32ListsTest : public support::Win32Test {
protected:
    // The tests need items(), so the list is taken as its Win32 class. A list of another class
    // would throw std::bad_cast here.
    Win32FolderList& folderList() {
        return dynamic_cast<Win32FolderList&>(m_window->folderList("Dir1"));
    }

    // Members are initialised in this order and destroyed in reverse, and both matter. The
    // directory must exist before makeFiles() writes relative paths, and the files before the
    // window, whose lists start on the current folder. The window goes before the directory it
    // shows.
    ScratchDirectory m_directory;
    const std::string m_here = PathText::utf8(m_directory.path());
    // Being a member makes makeFiles() run between the directory and the window.
    const bool m_filesMade = makeFiles();
    std::unique_ptr<toolkit::Window> m_window = create(picker, lists);
};

TEST_F(Win32ListsTest, FolderItemsAreTheAncestorsAndSubfoldersOfAPath) {
    // Each item holds a name, a full path, a depth and a flag that is true for the folder and its
    // ancestors, false for the subfolders. For C:\TOOLS\SUB the root has depth 0, TOOLS 1 and SUB
    // 2, so both X and Y get 3.
    const struct {
        const char* folder;
        Names subfolders;
        std::vector<Item> items;
    } cases[] = {
        {"C:\\", {"A"}, {{"C:\\", "C:\\", 0, true}, {"A", "C:\\A", 1, false}}},
        {"C:\\TOOLS\\SUB",
         {"X", "Y"},
         {{"C:\\", "C:\\", 0, true},
          {"TOOLS", "C:\\TOOLS", 1, true},
          {"SUB", "C:\\TOOLS\\SUB", 2, true},
          {"X", "C:\\TOOLS\\SUB\\X", 3, false},
          {"Y", "C:\\TOOLS\\SUB\\Y", 3, false}}},
        {"D:\\Caf\xc3\xa9",
         {},
         {{"D:\\", "D:\\", 0, true}, {"Caf\xc3\xa9", "D:\\Caf\xc3\xa9", 1, true}}},
        {"\\\\server\\share\\games",
         {"old"},
         {{"\\\\server\\share\\", "\\\\server\\share\\", 0, true},
          {"games", "\\\\server\\share\\games", 1, true},
          {"old", "\\\\server\\share\\games\\old", 2, false}}},
    };
    for (const auto& c : cases) {
        // The top comes from the Win32 naming, which makes a whole share one level: "games" on
        // \\server\share has depth 1, not 3.
        EXPECT_EQ(
            FolderNavigator::itemsFor(Win32DriveNaming().topOf(c.folder), c.folder, c.subfolders),
            c.items)
            << c.folder;
    }
}

// Paths take one form throughout: a root ends in "\", no other folder does.
TEST_F(Win32ListsTest, PathsTakeTheFormTheListsShow) {
    const struct {
        const char* path;
        const char* full;
        const char* drive;
    } cases[] = {
        {"C:\\", "C:\\", "C:"},
        {"c:\\TOOLS\\", "C:\\TOOLS", "C:"},
        {"C:\\TOOLS\\..\\GAMES\\.\\OLD", "C:\\GAMES\\OLD", "C:"},
        {"C:/TOOLS/SUB", "C:\\TOOLS\\SUB", "C:"},
        {"\\\\server\\share\\games\\", "\\\\server\\share\\games", "\\\\server\\share"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Win32Drives::fullPath(c.path), c.full) << c.path;
        // driveOf is given the full form, not the raw path, so it is only checked on paths already
        // normalised.
        EXPECT_EQ(Win32Drives::driveOf(c.full), c.drive) << c.path;
    }
    EXPECT_TRUE(Win32Drives::isDrive("D:"));
    // A drive is exactly one letter and a colon; each of these breaks that in a different way.
    for (const char* text : {"D:\\", "D", "DD:", "1:", ""}) {
        EXPECT_FALSE(Win32Drives::isDrive(text)) << text;
    }
    EXPECT_EQ(Win32Drives::rootOf("D:"), "D:\\");
    EXPECT_EQ(Win32Drives::fullPath("tools"), m_here + "\\tools");
    EXPECT_EQ(Win32Drives::currentFolder(), m_here);
}

// The items are the bare names, which is what a screen reader reads; only the drawing indents.
TEST_F(Win32ListsTest, TheFolderListStartsOnTheCurrentFolderWithBareNames) {
    const std::vector<Item> items = folderList().items();
    EXPECT_EQ(folderList().path(), m_here);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.front().name, m_here.substr(0, 3));
    std::vector<std::wstring> expected;
    for (const Item& item : items) {
        expected.push_back(std::wstring(item.name.begin(), item.name.end()));
    }
    const auto names = itemsOf(control(*m_window, "Dir1"), LB_GETCOUNT, LB_GETTEXT);
    EXPECT_EQ(names.back(), L"tools");
    // The three subfolders close the list in the order Café, other, tools, so the third from the
    // end is the first of them however deep the scratch directory lies.
    EXPECT_EQ(names[names.size() - 3], L"Caf\u00e9");
    EXPECT_EQ(names.front(), std::wstring(L"C:\\"));
    for (const std::wstring& name : names) {
        EXPECT_FALSE(name.starts_with(L' ')) << std::string(name.begin(), name.end());
    }
    // The current folder is the selected item, the last of its ancestors.
    const auto selected = SendMessageW(control(*m_window, "Dir1"), LB_GETCURSEL, 0, 0);
    // The control's index is used directly on items(), so both must keep the same order.
    EXPECT_EQ(items[static_cast<std::size_t>(selected)].path, m_here);
}

TEST_F(Win32ListsTest, ADoubleClickOrReturnOpensAFolderAndASingleClickOnlySelects) {
    int changes = 0;
    folderList().onChange = [&changes] { ++changes; };
    const HWND list = control(*m_window, "Dir1");
    showActive(*m_window);
    SetFocus(list);
    const auto last = SendMessageW(list, LB_GETCOUNT, 0, 0) - 1;  // "tools"

    RECT row{};
    // The rectangle is in the list's client coordinates, the same that mouse messages carry, so it
    // needs no conversion.
    SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(last), reinterpret_cast<LPARAM>(&row));
    const LPARAM at = MAKELPARAM(row.left + 30, (row.top + row.bottom) / 2);
    // Posted messages wait in the queue until they are pumped, so the checks have to follow
    // settle().
    PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(list, WM_LBUTTONUP, 0, at);
    settle();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(folderList().path(), m_here);
    // Windows reports a double click as down, up, double click, up. The first pair was posted
    // above, and this completes it.
    PostMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    PostMessageW(list, WM_LBUTTONUP, 0, at);
    settle();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(folderList().path(), m_here + "\\tools");

    // Down to "inner", the only subfolder, then Return.
    press(list, VK_END);
    press(list, VK_RETURN);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(folderList().path(), m_here + "\\tools\\inner");
    // Home is the drive's root: "C:\", with no second "\".
    press(list, VK_HOME);
    press(list, VK_RETURN);
    EXPECT_EQ(folderList().path(), m_here.substr(0, 3));
}

TEST_F(Win32ListsTest, SettingThePathMovesTheListOrLeavesItWhereItWas) {
    int changes = 0;
    toolkit::FolderList& folders = folderList();
    folders.onChange = [&changes] { ++changes; };
    EXPECT_TRUE(folders.setPath(m_here + "\\other"));
    EXPECT_EQ(folders.path(), m_here + "\\other");
    // The path is normalised before it is kept: "tools\.." cancels out and the trailing "\" goes.
    EXPECT_TRUE(folders.setPath(m_here + "\\tools\\..\\Caf\xc3\xa9\\"));
    EXPECT_EQ(folders.path(), m_here + "\\Caf\xc3\xa9");
    // Moves made by code are reported too, once for each success. The refused paths below must
    // leave this count alone.
    EXPECT_EQ(changes, 2);

    // A folder that does not exist, a file in place of a folder, and no path at all are refused
    // alike.
    for (const std::string& unreadable :
         {m_here + "\\missing", m_here + "\\readme.txt", std::string("")}) {
        EXPECT_FALSE(folders.setPath(unreadable)) << unreadable;
        EXPECT_EQ(folders.path(), m_here + "\\Caf\xc3\xa9") << unreadable;
    }
    EXPECT_EQ(changes, 2);
}

// A drive stands for the folder the list last showed on it; when that folder is gone, for
// the drive's root.
TEST_F(Win32ListsTest, ADriveStandsForItsCurrentFolderOrElseItsRoot) {
    toolkit::FolderList& folders = folderList();
    const std::string drive = m_here.substr(0, 2);
    ASSERT_TRUE(folders.setPath(m_here + "\\tools\\inner"));
    // Moving to another drive first makes the bare drive name below a real return, not a request
    // for the folder already shown.
    ASSERT_TRUE(folders.setPath("Z:\\"));
    ASSERT_TRUE(folders.setPath(drive));
    EXPECT_EQ(folders.path(), m_here + "\\tools\\inner");

    ASSERT_TRUE(folders.setPath("Z:\\"));
    // The list has to be elsewhere before the folder goes. fs::remove deletes a folder only when
    // it is empty, which "inner" is. The fallback is the root, not the nearest surviving parent,
    // "tools".
    fs::remove(L"tools\\inner");
    ASSERT_TRUE(folders.setPath(drive));
    EXPECT_EQ(folders.path(), drive + "\\");
}

TEST_F(Win32ListsTest, TheFileListShowsMatchingFilesAndReportsEachSelection) {
    toolkit::FileList& files = m_window->fileList("File1");
    const HWND list = control(*m_window, "File1");
    EXPECT_EQ(files.folder(), m_here);
    EXPECT_EQ(itemsOf(list, LB_GETCOUNT, LB_GETTEXT), std::vector<std::wstring>{L"readme.txt"});

    files.setFolder(m_here + "\\tools");
    // The order ignores case: by character value "SETUP.EXE" would come first. The hidden file is
    // left out.
    EXPECT_EQ(itemsOf(list, LB_GETCOUNT, LB_GETTEXT),
              (std::vector<std::wstring>{L"notes.txt", L"run.Bat", L"SETUP.EXE"}));
    // Semicolons separate the patterns, and "*.BAT" matches "run.Bat". Refilling the list leaves
    // nothing selected.
    files.setPattern("*.EXE;*.BAT");
    EXPECT_EQ(itemsOf(list, LB_GETCOUNT, LB_GETTEXT),
              (std::vector<std::wstring>{L"run.Bat", L"SETUP.EXE"}));
    EXPECT_EQ(files.selectedFile(), "");

    std::vector<std::string> clicked;
    // The handler reads the selection during the callback, so the list must have updated it before
    // reporting. Arrow keys count as clicks here.
    files.onClick = [&] { clicked.push_back(files.selectedFile()); };
    showActive(*m_window);
    SetFocus(list);
    press(list, VK_DOWN);
    press(list, VK_DOWN);
    EXPECT_EQ(clicked, (Names{"run.Bat", "SETUP.EXE"}));

    // Unlike the folder list, which stays where it was, the file list takes a missing folder and
    // becomes empty.
    files.setFolder(m_here + "\\missing");
    EXPECT_TRUE(itemsOf(list, LB_GETCOUNT, LB_GETTEXT).empty());
    EXPECT_EQ(files.selectedFile(), "");
}

TEST_F(Win32ListsTest, TheDriveListOffersTheLogicalDrivesAndReportsAnotherChoice) {
    toolkit::DriveList& drives = m_window->driveList("Drive1");
    const HWND list = control(*m_window, "Drive1");
    EXPECT_EQ(drives.currentDrive(), m_here.substr(0, 2));

    // The first call returns the size needed with the closing null, the second the length without
    // it. For C: and Z: that is 9 and then 8 characters, each root still followed by its own null.
    std::wstring roots(GetLogicalDriveStringsW(0, nullptr), L'\0');
    roots.resize(GetLogicalDriveStringsW(static_cast<DWORD>(roots.size()), roots.data()));
    // The Applications place comes first.
    std::vector<std::wstring> letters{platform::Utf16::fromUtf8(toolkit::ApplicationsPlace::name)};
    // With those 8 characters, at goes 0, 4, 8 and stops at the size. Every root keeps its null,
    // so find never returns npos, which would wrap round to 0 and start again.
    for (std::size_t at = 0; at < roots.size(); at = roots.find(L'\0', at) + 1) {
        letters.push_back(roots.substr(at, 2));
    }
    const auto items = itemsOf(list, CB_GETCOUNT, CB_GETLBTEXT);
    // This must stop the test on a mismatch, since the loop below indexes both vectors with one
    // counter.
    ASSERT_EQ(items.size(), letters.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Only the start is compared, so an item may show more after the drive letter.
        EXPECT_TRUE(items[i].starts_with(letters[i])) << i;
    }
    ASSERT_GE(items.size(), 3u) << "Wine gives C: and Z:";

    std::vector<std::string> chosen;
    drives.onChange = [&] { chosen.push_back(drives.currentDrive()); };
    showActive(*m_window);
    SetFocus(list);
    // The list starts on the scratch directory's drive, so End is a change only while that is not
    // the last drive.
    press(list, VK_END);
    press(list, VK_HOME);
    press(list, VK_HOME);  // the same drive again: no change
    const std::string first(toolkit::ApplicationsPlace::name);
    const std::string last(letters.back().begin(), letters.back().end());
    EXPECT_EQ(chosen, (Names{last, first}));
}

}  // namespace
