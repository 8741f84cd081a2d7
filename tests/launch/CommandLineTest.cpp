/*
 * Holds join and split of CommandLine against fixed tables and against each other. The tables
 * settle the exact text and words at each edge, and the random test then checks over 20000 vectors
 * that split undoes join. A quote inside a word has no escape in this format, so join reports it
 * through JoinError instead of writing a line that would split differently. A missing program is
 * reported ahead of such a word.
 */
#include "launch/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "tests/support/ScratchDirectory.h"

namespace {

using launch::CommandLine;
using launch::JoinError;
using Words = std::vector<std::string>;

// Quotes group but do not end a word, so a"b c"d is the single word ab cd. A pair with nothing
// inside still makes an empty word, and an unclosed quote runs to the end of the line. Characters
// that a shell would act on stay ordinary text.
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

TEST(CommandLineTest, JoinQuotesTheProgramAndEveryWordThatNeedsIt) {
    const struct {
        Words words;
        const char* line;
    } cases[] = {
        {{"firefox"}, "\"firefox\""},
        {{"/opt/my tools/run", "--flag"}, "\"/opt/my tools/run\" --flag"},
        {{"prog", "two words", "tab\there", ""}, "\"prog\" \"two words\" \"tab\there\" \"\""},
        {{"prog", "back\\slash\\", "100%", "$HOME", "'single'", "line\nbreak"},
         "\"prog\" back\\slash\\ 100% $HOME 'single' line\nbreak"},
        {{"prog", " ", "  lead", "trail  "}, R"("prog" " " "  lead" "trail  ")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto line = CommandLine::join(c.words);
        EXPECT_TRUE(line.has_value());
        // The EXPECT above lets the test run on after a failure, so this check keeps an absent
        // line from being read.
        if (line) {
            EXPECT_EQ(*line, c.line);
            EXPECT_EQ(CommandLine::split(*line), c.words);
        }
    }
}

// The length of 10 in the last case carries the string past its NUL: three letters, the NUL and
// six letters. Without it the word would be just "nul", which join accepts.
TEST(CommandLineTest, JoinRefusesWhatTheCommandLineCannotCarry) {
    const struct {
        Words words;
        JoinError error;
    } cases[] = {
        {{}, JoinError::NoProgram},
        {{""}, JoinError::NoProgram},
        {{"", "arg"}, JoinError::NoProgram},
        {{"prog", "say \"hi\""}, JoinError::Unrepresentable},
        {{"my\"prog"}, JoinError::Unrepresentable},
        {{"prog", "\""}, JoinError::Unrepresentable},
        {{"prog", std::string("nul\0inside", 10)}, JoinError::Unrepresentable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.words));
        const auto line = CommandLine::join(c.words);
        // The streamed value is read only when the expectation fails, which is when there is a
        // line to show.
        EXPECT_FALSE(line.has_value()) << *line;
        if (!line) {
            EXPECT_EQ(line.error(), c.error);
        }
    }
}

// A stored text that names an existing file runs as that one file, so a joined line must not
// turn into the name of a file next to the bar, whether the program is bare or has arguments.
TEST(CommandLineTest, AJoinedLineNamesNoFileInTheCurrentFolder) {
    const support::ScratchDirectory directory;
    // The second name is what an unquoted join of firefox and --new-window would give. With the
    // program quoted, the line starts with a quote character and matches none of these files.
    for (const char* file : {"firefox", "firefox --new-window", "run"}) {
        support::ScratchDirectory::writeFile(file, "");
    }
    for (const Words& words :
         {Words{"firefox"}, Words{"firefox", "--new-window"}, Words{"run"}, Words{"./run"}}) {
        const auto line = CommandLine::join(words);
        ASSERT_TRUE(line.has_value());
        EXPECT_FALSE(std::filesystem::exists(*line)) << *line;
        EXPECT_EQ(CommandLine::split(*line), words);
    }
}

// Random vectors over the characters that matter to either side: join refuses exactly the
// vectors it must, and split gives back every other one unchanged.
TEST(CommandLineTest, SplitUndoesJoinForRandomVectors) {
    // The length is given because the last of the ten characters is a NUL, at which a plain
    // literal would end.
    static constexpr std::string_view alphabet("ab \t\"\\%\n'\0", 10);
    std::mt19937 random(12);  // fixed, so that a failure can be replayed
    // Both ranges start at zero so that the rounds also meet empty vectors, empty programs and
    // empty arguments.
    std::uniform_int_distribution<std::size_t> wordCount(0, 5);
    std::uniform_int_distribution<std::size_t> wordLength(0, 6);
    std::uniform_int_distribution<std::size_t> character(0, alphabet.size() - 1);
    // The first round that fails ends the test: the rounds after it would add nothing.
    for (int round = 0; round < 20000; ++round) {
        Words words(wordCount(random));
        for (std::string& word : words) {
            for (std::size_t n = wordLength(random); n > 0; --n) {
                word.push_back(alphabet[character(random)]);
            }
        }
        const auto line = CommandLine::join(words);
        // The expected outcome is worked out from the words alone, without asking CommandLine, so
        // that join is not checked against itself.
        const bool noProgram = words.empty() || words.front().empty();
        bool unrepresentable = false;
        for (const std::string& word : words) {
            unrepresentable |= word.find_first_of(std::string_view("\"\0", 2)) != std::string::npos;
        }
        const std::string shown = testing::PrintToString(words);
        // This case comes first because a vector can have both faults: an empty program followed
        // by a word with a quote has to give NoProgram.
        if (noProgram) {
            ASSERT_EQ(line, std::unexpected(JoinError::NoProgram)) << shown;
        } else if (unrepresentable) {
            ASSERT_EQ(line, std::unexpected(JoinError::Unrepresentable)) << shown;
        } else {
            ASSERT_TRUE(line.has_value()) << shown;
            ASSERT_EQ(CommandLine::split(*line), words) << shown << " as " << *line;
        }
    }
}

}  // namespace
