/*
 * Fills a scratch directory with entries and checks which of them DirectoryListing returns as
 * subfolders or files, and in what order.
 */
#include "toolkit/DirectoryListing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/support/ScratchDirectory.h"
#include "toolkit/FilePattern.h"

namespace {

using support::ScratchDirectory;
using toolkit::DirectoryListing;
using toolkit::FilePattern;
using Names = std::vector<std::string>;
namespace fs = std::filesystem;

// Entries whose kind the folder does not record as a plain file or folder.
TEST(DirectoryListingKindsTest, LinksCountAsWhatTheyLeadToAndOtherEntriesAreLeftOut) {
    // Comes first because the entries are made by relative names, which have to land in the folder
    // that the listing reads.
    const ScratchDirectory directory;
    fs::create_directory("real folder");
    ScratchDirectory::writeFile("real file", "");
    fs::create_directory_symlink("real folder", "folder link");
    fs::create_symlink("real file", "file link");
    fs::create_symlink("nowhere", "dangling");
    ASSERT_EQ(mkfifo("pipe", 0644), 0);
    const std::string here = directory.path().string();

    // A listing that fails turns into the name ?, which no entry here has, so the comparison fails
    // too.
    EXPECT_EQ(DirectoryListing::subfolders(here).value_or(Names{"?"}),
              (Names{"folder link", "real folder"}));
    EXPECT_EQ(DirectoryListing::files(here, FilePattern("*")).value_or(Names{"?"}),
              (Names{"file link", "real file"}));
}

TEST(DirectoryListingKindsTest, NamesSortWithoutRegardToCaseAndAlikeNamesInAFixedOrder) {
    const ScratchDirectory directory;
    // a_ and Ab show that capitals fold to small letters: _ (0x5F) comes before b (0x62) but would
    // come after B (0x42).
    for (const char* name : {"b", "B", "a_", "A", "Ab", "ä", "z"}) {
        ScratchDirectory::writeFile(name, "");
    }
    // Only ASCII letters fold; other bytes sort by their value, after the letters.
    EXPECT_EQ(
        DirectoryListing::files(directory.path().string(), FilePattern("*")).value_or(Names{"?"}),
        (Names{"A", "a_", "Ab", "B", "b", "z", "ä"}));
}

}  // namespace
