/*
 * Drives the program picker over fake windows and checks what its file, folder and drive lists
 * show, when the filter to programs sets in, and which path ends up in Text1 and in the store. The
 * fixture fills a scratch folder before it opens slot 1's picker, so its tests begin with every
 * file listed. A folder change that succeeds, or a drive change even to a drive that cannot be
 * read, narrows the list from then on.
 */
#include "editing/ProgramPicker.h"

#include <filesystem>

#include "platform/PathSeparator.h"
#include "tests/editing/EditingTest.h"
#include "tests/support/StoredPath.h"
#include "toolkit/ApplicationsPlace.h"

#ifndef _WIN32
#include "tests/support/WithoutFileOverride.h"
#endif

namespace editing_test {

namespace {

using platform::PathText;
using support::ScratchDirectory;
using Names = std::vector<std::string>;
namespace fs = std::filesystem;

// A folder that already ends in a separator, as a root does, gets no second one: "/" and "game"
// make "/game", but "/home/ann/tools" needs one before "edit".
TEST(ProgramPickerJoinTest, OneSeparatorBetweenFolderAndFile) {
    const struct {
        const char* folder;
        const char* file;
        const char* path;
    } cases[] = {
#ifdef _WIN32
        {"C:\\", "GAME.EXE", "C:\\GAME.EXE"},
        {"C:\\TOOLS", "EDIT.EXE", "C:\\TOOLS\\EDIT.EXE"},
        {"D:\\my tools\\", "run me.bat", "D:\\my tools\\run me.bat"},
#else
        {"/", "game", "/game"},
        {"/home/ann/tools", "edit", "/home/ann/tools/edit"},
        {"/media/usb/", "setup.bat", "/media/usb/setup.bat"},
        {"/opt/my tools", "run me", "/opt/my tools/run me"},
#endif
    };
    for (const auto& c : cases) {
        EXPECT_EQ(editing::ProgramPicker::joinPath(c.folder, c.file), c.path) << c.folder;
    }
}

// Programs here: files with a program's extension and, on Linux, every file one may execute.
#ifdef _WIN32
const Names everyFile = {"C12323.txt", "data.bin",  "GAME.EXE",
                         "notes.txt",  "setup.bat", "Tool.Exe"};
const Names programs = {"GAME.EXE", "setup.bat", "Tool.Exe"};
#else
// Compared as whole vectors, so order counts: letter case is ignored and data.bin stands before
// GAME.EXE. C12323.txt is listed too, though the fixture below does not write it.
const Names everyFile = {"C12323.txt", "data.bin", "GAME.EXE",  "link-to-runme",
                         "notes.txt",  "runme",    "setup.bat", "Tool.Exe"};
// runme has no extension and counts because it may be executed; link-to-runme counts through the
// file it points to.
const Names programs = {"GAME.EXE", "link-to-runme", "runme", "setup.bat", "Tool.Exe"};
#endif

// A folder with programs of every kind, and files that are not programs.
class ProgramPickerTest : public EditingTest {
protected:
    ProgramPickerTest() {
        for (const char* name : {"notes.txt", "GAME.EXE", "setup.bat", "Tool.Exe", "data.bin"}) {
            ScratchDirectory::writeFile(name, "");
        }
#ifndef _WIN32
        ScratchDirectory::writeScript("runme", "true");
        fs::create_symlink("runme", "link-to-runme");
#endif
        fs::create_directory("sub");
        fs::create_directory("locked");
        ScratchDirectory::writeFile("sub/inner.EXE", "");
        ScratchDirectory::writeFile("sub/readme", "");
        openPicker(1, "Form12", "Form2");
    }

    fake::FakeWindow& picker() { return window("Form2"); }
    fake::FakeFileList& files() { return picker().fileList("File1"); }
    fake::FakeFolderList& folders() { return picker().folderList("Dir1"); }
    fake::FakeDriveList& drives() { return picker().driveList("Drive1"); }
    std::string pickedPath() { return picker().textBox("Text1").text(); }

    // The scratch folder's name as an item of the folder list, for going back up from sub.
    const std::string m_here = PathText::utf8(m_directory.path().filename());
};

TEST_F(ProgramPickerTest, EveryFileIsListedUntilTheFirstFolderChangeThenOnlyPrograms) {
    EXPECT_EQ(files().names(), everyFile);
    files().click("notes.txt");  // a text file may be picked before any change
    EXPECT_EQ(pickedPath(), pathOf("notes.txt"));

    folders().open("sub");
    EXPECT_EQ(files().names(), (Names{"inner.EXE"}));
    // The open folder closes the list here, since sub has no folders of its own.
    EXPECT_EQ(folders().items().back(), "sub");

    folders().open(m_here);
    EXPECT_EQ(files().names(), programs);
    EXPECT_EQ(pickedPath(), pathOf("notes.txt"));  // browsing alone picks nothing
}

// Picking the drive the lists already stand on moves no folder, so the filter comes from the
// drive change alone.
TEST_F(ProgramPickerTest, ADriveChangeAsTheFirstChangeAppliesTheFilter) {
    ASSERT_EQ(files().names(), everyFile);
    drives().pick(drives().currentDrive());
    EXPECT_EQ(folders().path(), scratchFolder());
    EXPECT_EQ(files().names(), programs);
}

TEST_F(ProgramPickerTest, ADriveChangeFiltersAndReturnsToTheDrivesCurrentFolder) {
    folders().open("sub");
    drives().pick(drives().currentDrive());
    // The drive's current folder is sub by now, so the pick must not fall back to the scratch
    // folder or the root.
    EXPECT_EQ(folders().path(), pathOf("sub"));
    EXPECT_EQ(files().names(), (Names{"inner.EXE"}));
}

// A second drive, and one with no medium in it.
TEST_F(ProgramPickerTest, EachDriveKeepsItsCurrentFolderAndOneThatCannotBeReadMovesNothing) {
    fs::create_directories("usb/tools");
    for (const char* name : {"usb/SETUP.EXE", "usb/readme.txt", "usb/tools/EDIT.EXE"}) {
        ScratchDirectory::writeFile(name, "");
    }
    const std::string first = drives().currentDrive();
    const std::string usb = pathOf("usb") + platform::pathSeparator;
    const std::string noMedium = pathOf("no-medium") + platform::pathSeparator;
    m_toolkit.addDrive(usb);
    m_toolkit.addDrive(noMedium);
    ASSERT_EQ(drives().drives(),
              (Names{std::string(toolkit::ApplicationsPlace::name), first, usb, noMedium}));

    drives().pick(noMedium);  // the first change: it filters, and the folder stays
    EXPECT_EQ(drives().currentDrive(), noMedium);
    EXPECT_EQ(folders().path(), scratchFolder());
    EXPECT_EQ(files().names(), programs);

    drives().pick(usb);
    EXPECT_EQ(folders().path(), usb);
    EXPECT_EQ(folders().items(), (Names{usb, "tools"}));
    EXPECT_EQ(files().names(), (Names{"SETUP.EXE"}));
    files().click("SETUP.EXE");  // the root's own separator, and no second one
    EXPECT_EQ(pickedPath(), usb + "SETUP.EXE");
    folders().open("tools");
    files().click("EDIT.EXE");
    EXPECT_EQ(pickedPath(), pathOf("usb/tools/EDIT.EXE"));

    // usb is left while it stands in tools, so picking it again must lead there and not to its
    // root.
    drives().pick(first);
    EXPECT_EQ(folders().path(), scratchFolder());
    drives().pick(usb);
    EXPECT_EQ(folders().path(), pathOf("usb/tools"));
}

TEST_F(ProgramPickerTest, OkWithoutAFileClickStoresTheLastPickedPath) {
    files().click("GAME.EXE");
    picker().commandButton("Command1").click();
    // Form10 follows the picker's OK; its Command1 finishes this first edit, so that the picker
    // can be opened again.
    window("Form10").commandButton("Command1").click();

    openPicker(1, "Form12", "Form2");
    folders().open("sub");  // browsing alone picks nothing
    picker().commandButton("Command1").click();
    // Text1 holds a full path, so OK from within sub must not store sub/GAME.EXE. The "?" makes a
    // missing path fail the comparison.
    EXPECT_EQ(support::StoredPath::read(m_store, store::SlotNumber(1)).value_or("?"),
              pathOf("GAME.EXE"));
}

#ifndef _WIN32
TEST_F(ProgramPickerTest, FoldersThatCannotBeReadLeaveTheListsAsTheyWere) {
    fs::permissions("locked", fs::perms::none);
    // A privileged process can read a folder whose permissions are none, so this must stand before
    // the open.
    const support::WithoutFileOverride asUser;
    folders().open("locked");
    EXPECT_EQ(folders().path(), scratchFolder());
    // A folder that fails to open does not count as the first change: the list stays unfiltered,
    // unlike after picking a drive with no medium.
    EXPECT_EQ(files().names(), everyFile);
    EXPECT_TRUE(picker().isVisible());
}
#endif

}  // namespace

}  // namespace editing_test
