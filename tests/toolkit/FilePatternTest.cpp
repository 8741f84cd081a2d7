/*
 * Checks name matching on its own, then how DirectoryListing applies a pattern to a real folder.
 * The program pattern *.EXE;*.BAT, for which asksForPrograms is true, also brings executable files
 * into the list, whatever they are called. The listing tests share one fixture, which fills a
 * scratch directory anew for each test.
 */
#include "toolkit/FilePattern.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/ScratchDirectory.h"
#include "toolkit/DirectoryListing.h"

namespace {

using support::ScratchDirectory;
using toolkit::DirectoryListing;
using toolkit::FilePattern;
using Names = std::vector<std::string>;
namespace fs = std::filesystem;

// A name matches when one of the alternatives covers it from start to end: game.exe.txt fails
// *.EXE, and exe fails for want of the dot. Blanks around an alternative are dropped, *.* needs no
// dot, and an empty pattern matches nothing.
TEST(FilePatternTest, WildcardsSeparatedBySemicolonsIgnoringCase) {
    const struct {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.EXE;*.BAT", "game.exe", true},
        {"*.EXE;*.BAT", "GAME.EXE", true},
        {"*.EXE;*.BAT", "Setup.Bat", true},
        {"*.EXE;*.BAT", "notes.txt", false},
        {"*.EXE;*.BAT", "exe", false},
        {"*.EXE;*.BAT", "game.exe.txt", false},
        {"*", "anything at all", true},
        {"*.*", "no-extension", true},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"*.tar.gz", "x.TAR.GZ", true},
        {"*a*b*", "xxaxxbxx", true},
        {"*a*b*", "xxbxxaxx", false},
        {" *.txt ; *.md ", "readme.MD", true},
        {"", "anything", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FilePattern(c.pattern).matchesName(c.name), c.matches)
            << c.pattern << " ~ " << c.name;
    }
    EXPECT_TRUE(FilePattern("*.EXE;*.BAT").asksForPrograms());
    EXPECT_FALSE(FilePattern("*").asksForPrograms());
    EXPECT_FALSE(FilePattern("*.txt").asksForPrograms());
}

class DirectoryListingTest : public ::testing::Test {
protected:
    DirectoryListingTest() {
        for (const char* name : {"b.txt", "A.EXE", "c.bat", ".hidden.exe", "plain"}) {
            ScratchDirectory::writeFile(name, "");
        }
        ScratchDirectory::writeScript("tool", "true");
        ScratchDirectory::writeScript(".hidden-tool", "true");
        fs::create_symlink("tool", "tool-link");
        fs::create_symlink("nowhere", "dangling");
        for (const char* name : {"Zeta", "alpha", ".git", "Beta.exe"}) {
            fs::create_directory(name);
        }
    }

    // Has to stay ahead of m_here, which is initialised from it; both are ready before the
    // constructor body creates its entries by relative name.
    ScratchDirectory m_directory;
    const std::string m_here = m_directory.path().string();
};

TEST_F(DirectoryListingTest, ListsSortedWithoutHiddenEntries) {
    EXPECT_EQ(DirectoryListing::subfolders(m_here).value_or(Names{"?"}),
              (Names{"alpha", "Beta.exe", "Zeta"}));
    EXPECT_EQ(DirectoryListing::files(m_here, FilePattern("*")).value_or(Names{"?"}),
              (Names{"A.EXE", "b.txt", "c.bat", "plain", "tool", "tool-link"}));
}

TEST_F(DirectoryListingTest, TheProgramPatternAlsoListsExecutableFiles) {
    // plain, written as an ordinary file, stays out, and so does .hidden.exe although its name
    // matches the pattern.
    EXPECT_EQ(DirectoryListing::files(m_here, FilePattern("*.EXE;*.BAT")).value_or(Names{"?"}),
              (Names{"A.EXE", "c.bat", "tool", "tool-link"}));
    EXPECT_EQ(DirectoryListing::files(m_here, FilePattern("*.txt")).value_or(Names{"?"}),
              (Names{"b.txt"}));
}

TEST_F(DirectoryListingTest, AFolderThatCannotBeReadIsAnError) {
    // An error is kept apart from an empty list, and a file such as b.txt given as the folder
    // counts as an error too.
    EXPECT_FALSE(DirectoryListing::files(m_here + "/missing", FilePattern("*")).has_value());
    EXPECT_FALSE(DirectoryListing::subfolders(m_here + "/b.txt").has_value());
}

}  // namespace
