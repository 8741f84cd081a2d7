// Folder listing on Windows: hidden and system files are left out by their attributes, a
// leading dot means nothing, and names come back in UTF-8 whatever the ANSI code page holds.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/DirectoryListing.h"
#include "platform/FilePattern.h"
#include "platform/PathText.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using platform::DirectoryListing;
using platform::FilePattern;
using support::ScratchDirectory;
using Names = std::vector<std::string>;
namespace fs = std::filesystem;

// Each test gets a fresh folder with entries that differ in name, case and attributes, and
// compares the whole listing with what should be left.
class DirectoryListingWindowsTest : public ::testing::Test {
protected:
    DirectoryListingWindowsTest() {
        for (const wchar_t* name :
             {L"b.txt", L"A.EXE", L"c.Bat", L".dotted.exe", L"plain", L"Caf\u00e9.exe",
              L"\u0416.bat", L"hidden.exe", L"system.bat"}) {
            ScratchDirectory::writeFile(name, "");
        }
        for (const wchar_t* name : {L"Zeta", L"alpha", L"Beta.exe", L"Hidden folder"}) {
            fs::create_directory(name);
        }
        // The attributes can be set only once the entries exist. These two names would match the
        // program pattern, so nothing but the attributes keeps them out of that list.
        SetFileAttributesW(L"hidden.exe", FILE_ATTRIBUTE_HIDDEN);
        SetFileAttributesW(L"system.bat", FILE_ATTRIBUTE_SYSTEM);
        SetFileAttributesW(L"Hidden folder", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN);
    }

    ScratchDirectory m_directory;
    // The listing takes UTF-8 paths, so the path is not converted with string(), which would go
    // through the ANSI code page. It reads m_directory and must be declared after it.
    const std::string m_here = platform::PathText::utf8(m_directory.path());
};

TEST_F(DirectoryListingWindowsTest, ListsSortedWithoutHiddenOrSystemEntries) {
    EXPECT_EQ(DirectoryListing::subfolders(m_here).value_or(Names{"?"}),
              (Names{"alpha", "Beta.exe", "Zeta"}));
    // Letters compare without case and other bytes by value: "." is 0x2E, so ".dotted.exe" leads
    // and "c.Bat" precedes "Caf\xc3\xa9.exe", while the byte 0xD0 puts the last name after
    // "plain".
    EXPECT_EQ(DirectoryListing::files(m_here, FilePattern("*")).value_or(Names{"?"}),
              (Names{".dotted.exe", "A.EXE", "b.txt", "c.Bat", "Caf\xc3\xa9.exe", "plain",
                     "\xd0\x96.bat"}));
}

// Programs here are known by their extension alone, so "plain" is no program.
TEST_F(DirectoryListingWindowsTest, TheProgramPatternListsExeAndBatFilesOnly) {
    EXPECT_EQ(DirectoryListing::files(m_here, FilePattern("*.EXE;*.BAT")).value_or(Names{"?"}),
              (Names{".dotted.exe", "A.EXE", "c.Bat", "Caf\xc3\xa9.exe", "\xd0\x96.bat"}));
}

TEST_F(DirectoryListingWindowsTest, TheRootAndTrailingSeparatorsAreFolders) {
    // Three characters make a root only if the scratch path starts with a drive letter.
    const std::string root = m_here.substr(0, 3);  // "C:\"
    EXPECT_TRUE(DirectoryListing::subfolders(root).has_value()) << root;
    EXPECT_EQ(DirectoryListing::subfolders(m_here + "\\").value_or(Names{"?"}),
              (Names{"alpha", "Beta.exe", "Zeta"}));
}

TEST_F(DirectoryListingWindowsTest, AFolderThatCannotBeReadIsAnError) {
    EXPECT_FALSE(DirectoryListing::files(m_here + "\\missing", FilePattern("*")).has_value());
    EXPECT_FALSE(DirectoryListing::subfolders(m_here + "\\b.txt").has_value());
    // This counts on the machine having no drive Q.
    EXPECT_FALSE(DirectoryListing::subfolders("Q:\\").has_value());
}

}  // namespace
