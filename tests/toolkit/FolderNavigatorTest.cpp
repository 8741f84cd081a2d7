#include "toolkit/FolderNavigator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/PathText.h"
#include "tests/fake/FakeDriveNaming.h"
#include "tests/fake/FakeToolkit.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using toolkit::FolderItem;
using toolkit::FolderNavigator;
namespace fs = std::filesystem;

// What every backend's folder list leaves to the navigator: moving, showing the items anew
// and telling of a change of path, or of none.
class FolderNavigatorTest : public ::testing::Test {
protected:
    FolderNavigatorTest() : m_navigator(m_naming, preparedFolder(m_directory)) {
        m_navigator.onShown = [this] { ++m_shown; };
        m_navigator.onChanged = [this] { ++m_changed; };
    }

    // The scratch folder, with the folders that the cases move through.
    static std::string preparedFolder(const support::ScratchDirectory& directory) {
        fs::create_directories(directory.path() / "alpha" / "inner");
        return platform::PathText::utf8(directory.path());
    }
    std::string here() const { return platform::PathText::utf8(m_directory.path()); }
    std::string pathOf(const fs::path& relative) const {
        return platform::PathText::utf8((m_directory.path() / relative).make_preferred());
    }
    // The item of that name below the path.
    std::size_t subfolder(const std::string& name) const {
        const std::vector<FolderItem>& items = m_navigator.items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!items[i].isAncestor && items[i].name == name) {
                return i;
            }
        }
        ADD_FAILURE() << "no subfolder " << name;
        return items.size();
    }

    support::ScratchDirectory m_directory;
    fake::FakeToolkit m_toolkit;
    fake::FakeDriveNaming m_naming{m_toolkit};
    FolderNavigator m_navigator;
    int m_shown = 0;
    int m_changed = 0;
};

TEST_F(FolderNavigatorTest, AMoveShowsTheItemsAnewAndTellsOfANewPathOnly) {
    ASSERT_EQ(m_navigator.path(), here());

    m_navigator.openItem(subfolder("alpha"));
    EXPECT_EQ(m_navigator.path(), pathOf("alpha"));
    EXPECT_EQ(m_shown, 1);
    EXPECT_EQ(m_changed, 1);

    ASSERT_TRUE(m_navigator.goTo(pathOf("alpha/inner")));
    EXPECT_EQ(m_navigator.path(), pathOf("alpha/inner"));
    EXPECT_EQ(m_changed, 2);

    // The path again: listed anew, since its folders may have changed, but no change of path.
    ASSERT_TRUE(m_navigator.goTo(pathOf("alpha/inner")));
    EXPECT_EQ(m_shown, 3);
    EXPECT_EQ(m_changed, 2);

    // The path's own item, and one past the items, do nothing at all.
    const std::vector<FolderItem>& items = m_navigator.items();
    std::size_t own = 0;
    while (own < items.size() && items[own].path != m_navigator.path()) {
        ++own;
    }
    m_navigator.openItem(own);
    m_navigator.openItem(items.size());
    EXPECT_EQ(m_shown, 3);
    EXPECT_EQ(m_changed, 2);
}

TEST_F(FolderNavigatorTest, AFolderThatCannotBeOpenedLeavesEverythingAsItWas) {
    const std::vector<FolderItem> before = m_navigator.items();
    const auto moved = m_navigator.goTo(pathOf("missing"));
    ASSERT_FALSE(moved.has_value());
    EXPECT_EQ(moved.error(), std::errc::no_such_file_or_directory);

    fs::remove_all("alpha");  // gone while the list still shows it
    m_navigator.openItem(subfolder("alpha"));
    EXPECT_EQ(m_navigator.path(), here());
    EXPECT_EQ(m_navigator.items(), before);
    EXPECT_EQ(m_shown, 0);
    EXPECT_EQ(m_changed, 0);
}

#ifndef _WIN32
// The items as the list shows them on a system without drive letters: the root, each folder
// of the path below it, then the subfolders one step further in.
TEST(FolderNavigatorItemsTest, TheAncestorsFromTheTopDownThenTheSubfolders) {
    const struct {
        std::string top;
        std::string folder;
        std::vector<std::string> subfolders;
        std::vector<FolderItem> items;
    } cases[] = {
        {"/",
         "/",
         {"home", "usr"},
         {{"/", "/", 0, true}, {"home", "/home", 1, false}, {"usr", "/usr", 1, false}}},
        {"/",
         "/home/me/caf\xc3\xa9",
         {"a b"},
         {{"/", "/", 0, true},
          {"home", "/home", 1, true},
          {"me", "/home/me", 2, true},
          {"caf\xc3\xa9", "/home/me/caf\xc3\xa9", 3, true},
          {"a b", "/home/me/caf\xc3\xa9/a b", 4, false}}},
        // A backslash is part of a name here, and a doubled separator names no folder.
        {"/",
         "/tools\\old//bin",
         {},
         {{"/", "/", 0, true},
          {"tools\\old", "/tools\\old", 1, true},
          {"bin", "/tools\\old/bin", 2, true}}},
        // Below a mount point shown as the top, as a removable medium is.
        {"/media/usb",
         "/media/usb/games",
         {},
         {{"/media/usb", "/media/usb", 0, true}, {"games", "/media/usb/games", 1, true}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FolderNavigator::itemsFor(c.top, c.folder, c.subfolders), c.items) << c.folder;
    }
}
#endif

}  // namespace
