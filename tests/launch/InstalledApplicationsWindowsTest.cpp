// The Start-menu listing on Windows: shortcuts by name in the file lists' order, whatever order
// the folders' searches give them in, the first folder winning a name.
#include "launch/InstalledApplications.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/PathText.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using launch::InstalledApplication;
using launch::InstalledApplications;
using support::ScratchDirectory;
namespace fs = std::filesystem;

// Names whose folded bytes order them otherwise than a search that ignores case may give them
// ("[" and "_" lie between the capitals and the small letters), spread over two menus and
// sub-folders, so that the list is put together from many runs of names.
TEST(InstalledApplicationsWindowsTest, ShortcutsOfManyFoldersComeInTheFileListsOrder) {
    const ScratchDirectory directory;
    const fs::path user = directory.path() / "user";
    const fs::path common = directory.path() / "common";
    for (const fs::path& file :
         {user / "b.lnk", user / "A.lnk", user / "_under.lnk", user / "Zeta.lnk",
          user / "sub" / "c.lnk", user / "sub" / "a2.lnk", user / "Mid" / "q.lnk", common / "a.lnk",
          common / "B2.lnk", common / "[x.lnk", common / "y.lnk", common / "deep" / "er" / "e.lnk",
          common / "zeta.lnk", common / "zz" / "0first.lnk", common / "0dir" / "zzz.lnk"}) {
        fs::create_directories(file.parent_path());
        ScratchDirectory::writeFile(file, "");
    }
    const auto in = [](const fs::path& file) { return platform::PathText::utf8(file); };
    const std::vector<InstalledApplication> expected = {
        {"0first", in(common / "zz" / "0first.lnk")},
        {"[x", in(common / "[x.lnk")},
        {"_under", in(user / "_under.lnk")},
        {"A", in(user / "A.lnk")},
        {"a2", in(user / "sub" / "a2.lnk")},
        {"b", in(user / "b.lnk")},
        {"B2", in(common / "B2.lnk")},
        {"c", in(user / "sub" / "c.lnk")},
        {"e", in(common / "deep" / "er" / "e.lnk")},
        {"q", in(user / "Mid" / "q.lnk")},
        {"y", in(common / "y.lnk")},
        {"Zeta", in(user / "Zeta.lnk")},
        {"zzz", in(common / "0dir" / "zzz.lnk")},
    };
    EXPECT_EQ(InstalledApplications::listFrom({in(user), in(common)}), expected);
}

}  // namespace
