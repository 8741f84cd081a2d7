#include <QAccessible>
#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/GuiTest.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/ScratchDirectory.h"
#include "toolkit/ApplicationsPlace.h"
#include "toolkit/qt/QtDriveList.h"
#include "toolkit/qt/QtDrives.h"
#include "toolkit/qt/QtFileList.h"
#include "toolkit/qt/QtFolderList.h"

namespace {

using support::ScopedVariable;
using support::ScratchDirectory;
using toolkit::ApplicationsPlace;
using toolkit::qt::QtDriveList;
using toolkit::qt::QtDrives;
using toolkit::qt::QtFileList;
using toolkit::qt::QtFolderList;
using Names = std::vector<std::string>;
namespace fs = std::filesystem;

// What a view shows, row by row, in the given role.
Names rows(const QListView& list, int role) {
    Names shown;
    for (int row = 0; row < list.model()->rowCount(); ++row) {
        shown.push_back(list.model()->index(row, 0).data(role).toString().toStdString());
    }
    return shown;
}

// What a screen reader hears for each row, through the view's own accessible interface.
Names accessibleNames(QListView& list) {
    Names names;
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&list);
    for (int i = 0; view != nullptr && i < view->childCount(); ++i) {
        names.push_back(view->child(i)->text(QAccessible::Name).toStdString());
    }
    return names;
}

// The ancestors' rows of a folder list standing on the folder, from the root down.
Names ancestorRows(const fs::path& folder) {
    Names shown;
    std::string indentation;
    for (const auto& part : folder) {
        if (!part.empty()) {
            shown.push_back(indentation + part.string());
            indentation += "  ";
        }
    }
    return shown;
}

class QtListsTest : public support::GuiTest {
protected:
    QtListsTest() {
        for (const char* name : {"b.txt", "A.EXE", "c.bat", ".hidden"}) {
            ScratchDirectory::writeFile(name, "");
        }
        for (const char* name : {"Zeta", "alpha", "locked"}) {
            fs::create_directory(name);
        }
        ScratchDirectory::writeFile("alpha/inner.txt", "");
    }

    ScratchDirectory m_directory;
    const fs::path m_here = m_directory.path();
};

TEST_F(QtListsTest, FolderRowsAreIndentedOnScreenAndNamedAloneForScreenReaders) {
    QtFolderList folders(nullptr);
    ASSERT_EQ(folders.path(), m_here.string());

    Names shown = ancestorRows(m_here);
    const std::string subfolderIndent(2 * shown.size(), ' ');
    for (const char* name : {"alpha", "locked", "Zeta"}) {
        shown.push_back(subfolderIndent + name);
    }
    EXPECT_EQ(rows(folders, Qt::DisplayRole), shown);

    Names bare;
    for (const std::string& row : shown) {
        bare.push_back(row.substr(row.find_first_not_of(' ')));
    }
    EXPECT_EQ(accessibleNames(folders), bare);
    // The folder itself is the current row, as where the list stands.
    EXPECT_EQ(folders.currentIndex().row(), static_cast<int>(ancestorRows(m_here).size()) - 1);
}

TEST_F(QtListsTest, FilesAreSortedAndAClickOrTheArrowsSelectOne) {
    QtFileList files(nullptr);
    int clicks = 0;
    files.onClick = [&clicks] { ++clicks; };
    EXPECT_EQ(rows(files, Qt::DisplayRole), (Names{"A.EXE", "b.txt", "c.bat"}));
    EXPECT_EQ(accessibleNames(files), (Names{"A.EXE", "b.txt", "c.bat"}));
    EXPECT_EQ(files.selectedFile(), "");

    const QModelIndex second = files.model()->index(1, 0);
    QTest::mouseClick(files.viewport(), Qt::LeftButton, {}, files.visualRect(second).center());
    EXPECT_EQ(files.selectedFile(), "b.txt");
    EXPECT_EQ(clicks, 1);

    QTest::keyClick(&files, Qt::Key_Down);
    EXPECT_EQ(files.selectedFile(), "c.bat");
    QTest::keyClick(&files, Qt::Key_Home);
    EXPECT_EQ(files.selectedFile(), "A.EXE");
    EXPECT_EQ(clicks, 3);
}

TEST_F(QtListsTest, ANewFolderOrPatternDropsTheSelection) {
    QtFileList files(nullptr);
    int clicks = 0;
    files.onClick = [&clicks] { ++clicks; };
    QTest::keyClick(&files, Qt::Key_Down);
    ASSERT_EQ(files.selectedFile(), "A.EXE");

    // A name kept selected across a refresh would pick a file of another folder.
    files.setFolder((m_here / "alpha").string());
    EXPECT_EQ(rows(files, Qt::DisplayRole), (Names{"inner.txt"}));
    EXPECT_EQ(files.selectedFile(), "");

    QTest::keyClick(&files, Qt::Key_Down);
    ASSERT_EQ(files.selectedFile(), "inner.txt");
    files.setPattern("*.EXE;*.BAT");
    EXPECT_EQ(rows(files, Qt::DisplayRole), Names{});
    EXPECT_EQ(files.selectedFile(), "");
    EXPECT_EQ(clicks, 2);  // the refreshes themselves are no clicks

    files.setFolder((m_here / "missing").string());
    EXPECT_EQ(files.model()->rowCount(), 0);
}

// Two applications of one name are told apart by their files, on screen and to screen readers;
// typing a name's first letters selects it, as in the other lists.
TEST_F(QtListsTest, TheApplicationsPlaceComesFirstAndEachApplicationNamesItsFile) {
    const ScopedVariable home("XDG_DATA_HOME", (m_here / "home").string());
    const ScopedVariable dirs("XDG_DATA_DIRS", (m_here / "system").string());
    const std::string entry = "[Desktop Entry]\nType=Application\nExec=/bin/true\nName=";
    const fs::path mine = m_here / "home/applications/twin.desktop";
    const fs::path system = m_here / "system/applications/other-twin.desktop";
    const fs::path tool = m_here / "system/applications/tool.desktop";
    fs::create_directories(mine.parent_path());
    fs::create_directories(system.parent_path());
    ScratchDirectory::writeFile(mine, entry + "Twin\n");
    ScratchDirectory::writeFile(system, entry + "Twin\n");
    ScratchDirectory::writeFile(tool, entry + "Tool\n");

    QtDriveList drives(nullptr);
    ASSERT_GE(drives.count(), 2);
    EXPECT_EQ(drives.itemText(0).toStdString(), ApplicationsPlace::name);
    drives.setCurrentIndex(0);
    EXPECT_EQ(drives.currentDrive(), ApplicationsPlace::name);
    QtFolderList folders(nullptr);
    ASSERT_TRUE(folders.setPath(drives.currentDrive()));
    EXPECT_EQ(rows(folders, Qt::AccessibleTextRole), Names{std::string(ApplicationsPlace::name)});

    QtFileList files(nullptr);
    files.setFolder(folders.path());
    EXPECT_EQ(rows(files, Qt::DisplayRole), (Names{"Tool", "Twin", "Twin"}));
    const Names paths{tool.string(), mine.string(), system.string()};
    EXPECT_EQ(rows(files, Qt::ToolTipRole), paths);
    EXPECT_EQ(rows(files, Qt::AccessibleDescriptionRole), paths);

    files.show();
    files.setFocus();
    QTest::keyClicks(&files, "tw");
    EXPECT_EQ(files.selectedFile(), "Twin");
    EXPECT_EQ(files.selectedApplication(), mine.string());
    files.setFolder(m_here.string());  // a folder's files have no application behind them
    EXPECT_EQ(rows(files, Qt::ToolTipRole), (Names{"", "", ""}));
}

// A name is bytes: one that is not UTF-8 is listed from the start as it is from its parent.
TEST_F(QtListsTest, AStartFolderWhoseNameIsNotUtf8IsListedByItsOwnBytes) {
    const fs::path bad = m_here / "bad\xff-dir";
    fs::create_directories(bad / "inner");
    ScratchDirectory::writeFile(bad / "tool.EXE", "");
    fs::current_path(bad);  // the scratch directory's end goes back to where the test began
    QtFolderList folders(nullptr);
    QtFileList files(nullptr);
    QtDriveList drives(nullptr);

    EXPECT_EQ(folders.path(), bad.native());
    EXPECT_EQ(rows(folders, Qt::AccessibleTextRole).back(), "inner");
    EXPECT_EQ(files.folder(), bad.native());
    EXPECT_EQ(rows(files, Qt::DisplayRole), Names{"tool.EXE"});
    EXPECT_EQ(drives.currentDrive(), QtDrives::driveOf(m_here.native()));

    // The folder list's own way there gives the same.
    ASSERT_TRUE(folders.setPath(m_here.native()));
    ASSERT_TRUE(folders.setPath(bad.native()));
    EXPECT_EQ(folders.path(), bad.native());
}

}  // namespace
