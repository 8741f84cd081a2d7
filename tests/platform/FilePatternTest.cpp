/*
 * Checks which names a list of wildcards matches, and which lists count as asking for programs,
 * for which a folder listing may also add executable files.
 */
#include "platform/FilePattern.h"

#include <gtest/gtest.h>

namespace {

using platform::FilePattern;

TEST(FilePatternTest, WildcardsSeparatedBySemicolonsIgnoringCase) {
    // "*.*" matches a name without a dot, blanks around each wildcard are dropped, and an empty
    // pattern matches nothing. "*a*b*" needs its letters in order: in "xxbxxaxx" only "xx" follows
    // the "a", so it fails.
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

}  // namespace
