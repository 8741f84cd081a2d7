/*
 * Checks how a list of words becomes one Windows command line and whether that line splits back
 * into the same words. A table of expected texts pins down the quoting of single arguments, then
 * fixed and random word lists go through join and WindowsArgv::split and must come back equal.
 * Further tables hold the lists that join refuses and the texts that a batch file's interpreter
 * would alter.
 */
#include "launch/WindowsCommandLine.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/WindowsArgv.h"

namespace {

using launch::JoinError;
using launch::WindowsCommandLine;
using support::WindowsArgv;
using Words = std::vector<std::string>;

TEST(WindowsCommandLineTest, QuotesAnArgumentOnlyWhereItMust) {
    const struct {
        const char* argument;
        const char* quoted;
    } cases[] = {
        {"plain", "plain"},
        {R"(C:\dir\file.txt)", R"(C:\dir\file.txt)"},
        {R"(\\server\share\)", R"(\\server\share\)"},
        {"", R"("")"},
        {"two words", R"("two words")"},
        {"tab\there", "\"tab\there\""},
        {"line\nbreak", "\"line\nbreak\""},
        {R"(say "hi")", R"("say \"hi\"")"},
        {R"(")", R"("\"")"},
        {R"(a\"b)", R"("a\\\"b")"},
        {R"(C:\my dir\)", R"("C:\my dir\\")"},
        {R"(C:\my dir\\)", R"("C:\my dir\\\\")"},
        {R"(back\slash here)", R"("back\slash here")"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowsCommandLine::quoteArgument(c.argument), c.quoted) << c.argument;
    }
}

TEST(WindowsCommandLineTest, TheProgramReadsTrickyArgumentsBackExactly) {
    // The empty word must be written as a pair of quotes, or it would vanish and "x" would move up
    // one place.
    const Words cases[] = {
        {R"(C:\Program Files\App\app.exe)", "two words", "", "x"},
        {R"(C:\Tools\)", R"(trailing\)", R"(trailing two\\)", R"(in quote \" end\)"},
        {"app.exe", R"(")", R"("")", R"(\")", R"(\\")", R"(a"b"c)"},
        {"app.exe", " ", "\t", "  ", R"("in quotes")"},
        {R"(C:\Données\app.exe)", R"(Été à Paris\)", R"(\\server\share\dir name\)"},
    };
    for (const Words& words : cases) {
        SCOPED_TRACE(testing::PrintToString(words));
        const auto line = WindowsCommandLine::join(words);
        EXPECT_TRUE(line.has_value());
        if (line) {
            EXPECT_EQ(WindowsArgv::split(*line), words) << *line;
        }
    }
}

TEST(WindowsCommandLineTest, JoinRefusesWhatTheCommandLineCannotCarry) {
    // A program name has no way to escape a quote, since backslashes are plain characters there. A
    // zero character would end the command line early; its row gives the length 10, as the literal
    // alone would stop at "nul".
    const struct {
        Words words;
        JoinError error;
    } cases[] = {
        {{}, JoinError::NoProgram},
        {{"", "arg"}, JoinError::NoProgram},
        {{"odd\"name.exe"}, JoinError::Unrepresentable},
        {{"app.exe", std::string("nul\0inside", 10)}, JoinError::Unrepresentable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.words));
        const auto line = WindowsCommandLine::join(c.words);
        // *line is evaluated only when the check fails, and then line does hold a value.
        EXPECT_FALSE(line.has_value()) << *line;
        if (!line) {
            EXPECT_EQ(line.error(), c.error);
        }
    }
}

// Random vectors over the characters that matter to the parser, programs without quotes.
TEST(WindowsCommandLineTest, RandomVectorsComeBackExactly) {
    static constexpr std::string_view alphabet = "ab \t\"\\";
    std::mt19937 random(12);  // fixed, so that a failure can be replayed
    std::uniform_int_distribution<std::size_t> argumentCount(0, 4);
    std::uniform_int_distribution<std::size_t> length(0, 7);
    std::uniform_int_distribution<std::size_t> character(0, alphabet.size() - 1);
    // The index is drawn for all six characters of the alphabet and wrapped to the set in use.
    // With the five letters for programs, index 5 wraps to 0, so "a" comes up twice as often as
    // the others.
    const auto randomWord = [&](std::string_view letters) {
        std::string word;
        for (std::size_t n = length(random); n > 0; --n) {
            word.push_back(letters[character(random) % letters.size()]);
        }
        return word;
    };
    // The first round that fails ends the test: the rounds after it would add nothing.
    for (int round = 0; round < 20000; ++round) {
        // The leading "p" keeps the program from being empty and its letters include no quote, so
        // join has no reason to refuse any of these lists.
        Words words{"p" + randomWord("ab \t\\")};
        for (std::size_t n = argumentCount(random); n > 0; --n) {
            words.push_back(randomWord(alphabet));
        }
        const auto line = WindowsCommandLine::join(words);
        ASSERT_TRUE(line.has_value()) << testing::PrintToString(words);
        ASSERT_EQ(WindowsArgv::split(*line), words) << *line;
    }
}

TEST(WindowsCommandLineTest, BatchFilesGetNoTextTheInterpreterWouldChange) {
    // The interpreter expands percent and exclamation marks, drops carets, and takes a quote or a
    // line break as the end of what came before. Signs such as & and | pass because they are plain
    // text between quotes, so a true result does not cover text put on the line without them.
    const struct {
        const char* text;
        bool safe;
    } cases[] = {
        {R"(C:\Users\Me\My Documents\report.txt)", true},
        {"a & b | c > d < e (f) ; g , h = i", true},
        {"", true},
        {"100%", false},
        {"%PATH%", false},
        {"Hello!", false},
        {"x^y", false},
        {"say \"hi\"", false},
        {"line\nbreak", false},
        {"carriage\rreturn", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowsCommandLine::isSafeForBatch(c.text), c.safe) << c.text;
    }
}

}  // namespace
