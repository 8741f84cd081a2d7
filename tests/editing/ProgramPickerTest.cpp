#include "editing/ProgramPicker.h"

#include <QComboBox>
#include <QTest>

#include <filesystem>

#include "tests/editing/EditingTest.h"
#include "tests/support/WithoutFileOverride.h"
#include "toolkit/FolderList.h"

namespace editing_test {

namespace {

using support::ScratchDirectory;
using Names = std::vector<std::string>;
namespace fs = std::filesystem;

TEST(ProgramPickerJoinTest, OneSeparatorBetweenFolderAndFile) {
    const struct {
        const char* folder;
        const char* file;
        const char* path;
    } cases[] = {
        {"/", "game", "/game"},
        {"/home/ann/tools", "edit", "/home/ann/tools/edit"},
        {"/media/usb/", "setup.bat", "/media/usb/setup.bat"},
        {"/opt/my tools", "run me", "/opt/my tools/run me"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(editing::ProgramPicker::joinPath(c.folder, c.file), c.path) << c.folder;
    }
}

// A folder with programs of every kind, and files that are not programs.
class ProgramPickerTest : public EditingTest {
protected:
    ProgramPickerTest() {
        for (const char* name : {"notes.txt", "GAME.EXE", "setup.bat", "Tool.Exe", "data.bin"}) {
            ScratchDirectory::writeFile(name, "");
        }
        ScratchDirectory::writeScript("runme", "true");
        fs::create_symlink("runme", "link-to-runme");
        fs::create_directory("sub");
        fs::create_directory("locked");
        ScratchDirectory::writeFile("sub/inner.EXE", "");
        ScratchDirectory::writeFile("sub/readme", "");
        click(button(openChooser(1, "Form12"), "Command2"));
        settle();
    }

    QWidget& picker() { return topLevel("Form2"); }
    QListView& files() { return list(picker(), "File1"); }
    QListView& folders() { return list(picker(), "Dir1"); }
    std::string pickedPath() { return textBox(picker(), "Text1").text().toStdString(); }
    std::string folderPath() { return dynamic_cast<toolkit::FolderList&>(folders()).path(); }
    const std::string m_here = m_directory.path().filename().string();
};

TEST_F(ProgramPickerTest, EveryFileIsListedUntilTheFirstFolderChangeThenOnlyPrograms) {
    EXPECT_EQ(names(files()), (Names{"C12323.txt", "data.bin", "GAME.EXE", "link-to-runme",
                                     "notes.txt", "runme", "setup.bat", "Tool.Exe"}));
    clickItem(files(), "notes.txt");  // a text file may be picked before any change
    EXPECT_EQ(pickedPath(), (m_directory.path() / "notes.txt").string());

    doubleClickItem(folders(), "sub");
    EXPECT_EQ(names(files()), (Names{"inner.EXE"}));
    EXPECT_EQ(names(folders()).back(), "sub");

    doubleClickItem(folders(), m_here);
    EXPECT_EQ(names(files()),
              (Names{"GAME.EXE", "link-to-runme", "runme", "setup.bat", "Tool.Exe"}));
}

TEST_F(ProgramPickerTest, ASingleClickSelectsAFolderAndEnterOpensIt) {
    clickItem(folders(), "sub");
    EXPECT_EQ(names(files()).size(), 8u);
    QTest::keyClick(&folders(), Qt::Key_Return);
    EXPECT_EQ(names(files()), (Names{"inner.EXE"}));
    clickItem(files(), "inner.EXE");
    EXPECT_EQ(pickedPath(), (m_directory.path() / "sub" / "inner.EXE").string());
}

// Picking the drive the lists already stand on moves no folder, so the filter comes from the
// drive change alone.
TEST_F(ProgramPickerTest, ADriveChangeAsTheFirstChangeAppliesTheFilter) {
    ASSERT_EQ(names(files()).size(), 8u);
    auto& drives = child<QComboBox>(picker(), "Drive1");
    emit drives.activated(drives.currentIndex());
    EXPECT_EQ(folderPath(), m_directory.path().string());
    EXPECT_EQ(names(files()),
              (Names{"GAME.EXE", "link-to-runme", "runme", "setup.bat", "Tool.Exe"}));
}

TEST_F(ProgramPickerTest, ADriveChangeFiltersAndReturnsToTheDrivesCurrentFolder) {
    doubleClickItem(folders(), "sub");
    auto& drives = child<QComboBox>(picker(), "Drive1");
    ASSERT_GT(drives.count(), 0);
    emit drives.activated(drives.currentIndex());
    EXPECT_EQ(folderPath(), (m_directory.path() / "sub").string());
    EXPECT_EQ(names(files()), (Names{"inner.EXE"}));
}

TEST_F(ProgramPickerTest, OkWithoutAFileClickStoresTheLastPickedPath) {
    clickItem(files(), "GAME.EXE");
    click(button(picker(), "Command1"));
    settle();
    click(button(topLevel("Form10"), "Command1"));
    settle();

    click(button(openChooser(1, "Form12"), "Command2"));
    settle();
    doubleClickItem(folders(), "sub");  // browsing alone picks nothing
    click(button(picker(), "Command1"));
    settle();
    EXPECT_EQ(m_store.readPath(store::SlotNumber(1)).value_or("?"),
              (m_directory.path() / "GAME.EXE").string());
}

TEST_F(ProgramPickerTest, FoldersThatCannotBeReadLeaveTheListsAsTheyWere) {
    fs::permissions("locked", fs::perms::none);
    const support::WithoutFileOverride asUser;
    doubleClickItem(folders(), "locked");
    EXPECT_EQ(folderPath(), m_directory.path().string());
    EXPECT_EQ(names(files()).size(), 8u);
    EXPECT_TRUE(picker().isVisible());
}

}  // namespace

}  // namespace editing_test
