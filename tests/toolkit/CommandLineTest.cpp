/*
 * Runs a table of command lines through CommandLine::split and compares the words that come out.
 */
#include "toolkit/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using toolkit::CommandLine;
using Words = std::vector<std::string>;

// Quotes group text without ending a word, so a"b c"d becomes the single word ab cd, while an
// empty pair still counts as a word. Shell characters such as $, ; and | stay ordinary text.
TEST(CommandLineTest, SplitsAtBlanksWithQuotesGrouping) {
    const struct {
        const char* line;
        Words words;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"notepad", {"notepad"}},
        {"  editor   file.txt  ", {"editor", "file.txt"}},
        {"\"/opt/my tools/run\" --flag", {"/opt/my tools/run", "--flag"}},
        {"a\"b c\"d", {"ab cd"}},
        {"prog \"\"", {"prog", ""}},
        {"prog \"unterminated arg", {"prog", "unterminated arg"}},
        {"echo $HOME *.txt; rm -rf ~ | cat",
         {"echo", "$HOME", "*.txt;", "rm", "-rf", "~", "|", "cat"}},
        {"tab\tseparated", {"tab", "separated"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CommandLine::split(c.line), c.words) << "line: " << c.line;
    }
}

}  // namespace
