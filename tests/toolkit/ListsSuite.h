#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/DirectoryListing.h"
#include "platform/PathSeparator.h"
#include "platform/PathText.h"
#include "tests/support/LockedFolder.h"
#include "tests/support/ScratchDirectory.h"
#include "toolkit/ControlDesign.h"
#include "toolkit/FileList.h"
#include "toolkit/FolderList.h"
#include "toolkit/Window.h"
#include "toolkit/WindowDesign.h"

// How the drive, folder and file lists behave, whatever draws them. Each backend's test
// program runs these same cases, with a fixture Backend that makes the lists and acts on
// them as a user would:
//
//   std::unique_ptr<toolkit::Window> createLists(design, controls)
//   void showLists(toolkit::Window&)
//   std::vector<std::string> folderItems(toolkit::Window&)  the folders' bare names
//   void openFolder(toolkit::Window&, name)  a double click; a subfolder before an ancestor
//   std::vector<std::string> fileItems(toolkit::Window&)
//   void clickFile(toolkit::Window&, name)
//   std::string driveOf(path), std::string rootOf(drive)
namespace lists_suite {

using Names = std::vector<std::string>;
namespace fs = std::filesystem;

inline constexpr toolkit::WindowDesign picker{.name = "Form2",
                                              .caption = "",
                                              .rect = {1575, 1665, 6255, 3960},
                                              .border = toolkit::Border::None,
                                              .taskbar = toolkit::TaskbarPresence::Hidden};
inline constexpr auto controls = std::to_array<toolkit::ControlDesign>({
    {"File1", toolkit::ControlKind::FileList, {840, 1080, 2055, 1620}},
    {"Drive1", toolkit::ControlKind::DriveList, {3120, 720, 2535, 315}},
    {"Dir1", toolkit::ControlKind::FolderList, {3120, 1080, 2535, 1605}},
});

template <typename Backend>
class ListsSuite : public Backend {
protected:
    ListsSuite() {
        for (const char* name : {"b.txt", "A.EXE", "c.bat"}) {
            support::ScratchDirectory::writeFile(name, "");
        }
        for (const char* name : {"Zeta", "alpha/inner", "locked"}) {
            fs::create_directories(name);
        }
    }

    // Made when a test asks, so that it may first move into another folder.
    toolkit::Window& lists() {
        if (!m_window) {
            m_window = this->createLists(picker, controls);
            this->showLists(*m_window);
        }
        return *m_window;
    }
    toolkit::FolderList& folders() { return lists().folderList("Dir1"); }
    toolkit::FileList& files() { return lists().fileList("File1"); }

    std::string pathOf(std::string_view name) const {
        return m_here + platform::pathSeparator + std::string(name);
    }

    support::ScratchDirectory m_directory;
    const std::string m_here = platform::PathText::utf8(m_directory.path());
    std::unique_ptr<toolkit::Window> m_window;
};

TYPED_TEST_SUITE_P(ListsSuite);

// Each drive stands for the folder the list last showed on it.
TYPED_TEST_P(ListsSuite, ADriveStandsForTheFolderLastShownOnIt) {
    int changes = 0;
    this->folders().onChange = [&changes] { ++changes; };
    const std::string drive = this->driveOf(this->m_here);
    ASSERT_EQ(this->folders().path(), this->m_here);

    this->openFolder(this->lists(), "alpha");
    EXPECT_EQ(this->folders().path(), this->pathOf("alpha"));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(this->folders().setPath(drive));
    EXPECT_EQ(this->folders().path(), this->pathOf("alpha"));
    EXPECT_EQ(changes, 1);  // choosing the drive moved nothing

    const std::string top = this->folderItems(this->lists()).front();
    this->openFolder(this->lists(), top);
    EXPECT_TRUE(this->folders().setPath(drive));
    EXPECT_EQ(this->folders().path(), top);
    EXPECT_EQ(changes, 2);
}

// When the drive's folder can no longer be read, the drive stands for its root, which it then
// remembers.
TYPED_TEST_P(ListsSuite, ADriveWhoseFolderCannotBeReadOpensAtItsRoot) {
    const fs::path inner = fs::path("alpha") / "inner";
    this->openFolder(this->lists(), "alpha");
    this->openFolder(this->lists(), "inner");
    const std::string drive = this->driveOf(this->m_here);
    ASSERT_EQ(this->folders().path(), this->pathOf("alpha") + platform::pathSeparator + "inner");
    int changes = 0;
    this->folders().onChange = [&changes] { ++changes; };
    // Locked where that is possible, else removed.
    std::unique_ptr<support::LockedFolder> locked;
    if (support::LockedFolder::possible()) {
        locked = std::make_unique<support::LockedFolder>(inner);
    } else {
        fs::remove(inner);
    }

    EXPECT_TRUE(this->folders().setPath(drive));
    EXPECT_EQ(this->folders().path(), this->rootOf(drive));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(this->folders().setPath(drive));
    EXPECT_EQ(changes, 1);
}

// A folder that cannot be read, a file and an empty text leave the list where it was.
TYPED_TEST_P(ListsSuite, APathThatCannotBeListedLeavesTheListWhereItWas) {
    int changes = 0;
    this->folders().onChange = [&changes] { ++changes; };
    const Names before = this->folderItems(this->lists());
    for (const std::string& unreadable :
         {this->pathOf("missing"), this->pathOf("b.txt"), std::string()}) {
        SCOPED_TRACE(unreadable);
        EXPECT_FALSE(this->folders().setPath(unreadable));
        EXPECT_EQ(this->folders().path(), this->m_here);
        EXPECT_EQ(this->folderItems(this->lists()), before);
    }
    EXPECT_EQ(changes, 0);
}

// A start folder that may be entered but not listed still shows its ancestors, so that the
// user can go up.
TYPED_TEST_P(ListsSuite, AStartFolderThatCannotBeListedStillLeadsUp) {
    if (!support::LockedFolder::possible()) {
        GTEST_SKIP() << "folders cannot be made unreadable here";
    }
    const support::LockedFolder locked("locked");
    ASSERT_FALSE(platform::DirectoryListing::subfolders(this->pathOf("locked")));
    const std::string lockedPath = this->pathOf("locked");
    fs::current_path(lockedPath);

    EXPECT_EQ(this->folders().path(), lockedPath);
    EXPECT_EQ(this->folderItems(this->lists()).back(), "locked");
    EXPECT_TRUE(this->fileItems(this->lists()).empty());
    int changes = 0;
    this->folders().onChange = [&changes] { ++changes; };
    const Names items = this->folderItems(this->lists());
    this->openFolder(this->lists(), items[items.size() - 2]);
    EXPECT_EQ(this->folders().path(), this->m_here);
    EXPECT_EQ(changes, 1);
    fs::current_path(this->m_here);
}

TYPED_TEST_P(ListsSuite, TheFileListShowsMatchingFilesAndANewListDropsTheSelection) {
    int clicks = 0;
    this->files().onClick = [&clicks] { ++clicks; };
    EXPECT_EQ(this->files().folder(), this->m_here);
    EXPECT_EQ(this->fileItems(this->lists()), (Names{"A.EXE", "b.txt", "c.bat"}));

    this->files().setPattern("*.exe;*.BAT");
    EXPECT_EQ(this->fileItems(this->lists()), (Names{"A.EXE", "c.bat"}));
    this->clickFile(this->lists(), "c.bat");
    EXPECT_EQ(this->files().selectedFile(), "c.bat");
    EXPECT_EQ(clicks, 1);
    this->files().setPattern("*.exe;*.BAT");  // the same pattern changes nothing
    EXPECT_EQ(this->files().selectedFile(), "c.bat");

    this->files().setPattern("*.txt");
    EXPECT_EQ(this->fileItems(this->lists()), (Names{"b.txt"}));
    EXPECT_EQ(this->files().selectedFile(), "");
    this->files().setFolder(this->pathOf("missing"));
    EXPECT_TRUE(this->fileItems(this->lists()).empty());
    EXPECT_EQ(clicks, 1);  // the refreshes themselves are no clicks
}

REGISTER_TYPED_TEST_SUITE_P(ListsSuite, ADriveStandsForTheFolderLastShownOnIt,
                            ADriveWhoseFolderCannotBeReadOpensAtItsRoot,
                            APathThatCannotBeListedLeavesTheListWhereItWas,
                            AStartFolderThatCannotBeListedStillLeadsUp,
                            TheFileListShowsMatchingFilesAndANewListDropsTheSelection);

}  // namespace lists_suite
