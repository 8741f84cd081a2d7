/*
 * Checks which entries a folder listing returns, in which order, and when it gives an error
 * instead. The fixture fills a scratch directory with visible, hidden, executable and linked
 * entries, and its tests compare whole lists from subfolders and files against it. The tests
 * without the fixture build their own directories for links, pipes and sort order. Entries are
 * made under relative names, so a ScratchDirectory must exist first: it is the working directory
 * they land in.
 */
#include "platform/DirectoryListing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/FilePattern.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using platform::DirectoryListing;
using platform::FilePattern;
using support::ScratchDirectory;
using Names = std::vector<std::string>;
namespace fs = std::filesystem;

class DirectoryListingTest : public ::testing::Test {
protected:
    DirectoryListingTest() {
        for (const char* name : {"b.txt", "A.EXE", "c.bat", ".hidden.exe", "plain"}) {
            ScratchDirectory::writeFile(name, "");
        }
        ScratchDirectory::writeScript("tool", "true");
        ScratchDirectory::writeScript(".hidden-tool", "true");
        fs::create_symlink("tool", "tool-link");
        // This link leads nowhere, so it counts neither as a file nor as a folder and must be
        // missing from every list.
        fs::create_symlink("nowhere", "dangling");
        // Beta.exe is a folder with a program's name: it may appear among the subfolders but never
        // among the files.
        for (const char* name : {"Zeta", "alpha", ".git", "Beta.exe"}) {
            fs::create_directory(name);
        }
    }

    ScratchDirectory m_directory;
    // Initialised from m_directory, so it has to be declared after it.
    const std::string m_here = m_directory.path().string();
};

TEST_F(DirectoryListingTest, ListsSortedWithoutHiddenEntries) {
    // An error becomes the list "?", which matches no expected list, so a failed listing shows up
    // as a plain mismatch.
    EXPECT_EQ(DirectoryListing::subfolders(m_here).value_or(Names{"?"}),
              (Names{"alpha", "Beta.exe", "Zeta"}));
    EXPECT_EQ(DirectoryListing::files(m_here, FilePattern("*")).value_or(Names{"?"}),
              (Names{"A.EXE", "b.txt", "c.bat", "plain", "tool", "tool-link"}));
}

TEST_F(DirectoryListingTest, TheProgramPatternAlsoListsExecutableFiles) {
    // "tool" matches neither wildcard and is listed for its execute permission, as is the link to
    // it. ".hidden-tool" is executable too, but hidden entries stay out.
    EXPECT_EQ(DirectoryListing::files(m_here, FilePattern("*.EXE;*.BAT")).value_or(Names{"?"}),
              (Names{"A.EXE", "c.bat", "tool", "tool-link"}));
    EXPECT_EQ(DirectoryListing::files(m_here, FilePattern("*.txt")).value_or(Names{"?"}),
              (Names{"b.txt"}));
}

TEST_F(DirectoryListingTest, AFolderThatCannotBeReadIsAnError) {
    EXPECT_FALSE(DirectoryListing::files(m_here + "/missing", FilePattern("*")).has_value());
    // A path that exists but is a file is an error as well, not an empty list.
    EXPECT_FALSE(DirectoryListing::subfolders(m_here + "/b.txt").has_value());
}

// Entries whose kind the folder does not record as a plain file or folder.
TEST(DirectoryListingKindsTest, LinksCountAsWhatTheyLeadToAndOtherEntriesAreLeftOut) {
    const ScratchDirectory directory;
    fs::create_directory("real folder");
    ScratchDirectory::writeFile("real file", "");
    fs::create_directory_symlink("real folder", "folder link");
    fs::create_symlink("real file", "file link");
    fs::create_symlink("nowhere", "dangling");
    ASSERT_EQ(mkfifo("pipe", 0644), 0);
    const std::string here = directory.path().string();

    EXPECT_EQ(DirectoryListing::subfolders(here).value_or(Names{"?"}),
              (Names{"folder link", "real folder"}));
    EXPECT_EQ(DirectoryListing::files(here, FilePattern("*")).value_or(Names{"?"}),
              (Names{"file link", "real file"}));
}

TEST(DirectoryListingKindsTest, NamesSortWithoutRegardToCaseAndAlikeNamesInAFixedOrder) {
    const ScratchDirectory directory;
    // Letters fold to lower case: "_" is 0x5F and "b" is 0x62, so "a_" comes before "Ab", while
    // folding to upper case would turn them round. "B" and "b" tie and fall back to their bytes,
    // 0x42 before 0x62. Both names need a file system that tells case apart.
    for (const char* name : {"b", "B", "a_", "A", "Ab", "ä", "z"}) {
        ScratchDirectory::writeFile(name, "");
    }
    // Only ASCII letters fold; other bytes sort by their value, after the letters.
    EXPECT_EQ(
        DirectoryListing::files(directory.path().string(), FilePattern("*")).value_or(Names{"?"}),
        (Names{"A", "a_", "Ab", "B", "b", "z", "ä"}));
}

}  // namespace
