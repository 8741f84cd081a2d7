// The tests' model of how Windows splits a command line, and the command lines that join
// makes, held against the system's own CommandLineToArgvW.
#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "launch/WindowsCommandLine.h"
#include "platform/Utf16.h"
#include "tests/support/WindowsArgv.h"

namespace {

using launch::WindowsCommandLine;
using support::WindowsArgv;
using Words = std::vector<std::string>;

Words systemSplit(std::string_view line) {
    const std::wstring wide = platform::Utf16::fromUtf8(line);
    int count = 0;
    wchar_t** const arguments = CommandLineToArgvW(wide.c_str(), &count);
    if (arguments == nullptr) {
        ADD_FAILURE() << "CommandLineToArgvW failed with " << GetLastError();
        return {};
    }
    Words words;
    for (int i = 0; i < count; ++i) {
        words.push_back(platform::Utf16::toUtf8(arguments[i]));
    }
    LocalFree(arguments);
    return words;
}

// Texts over the characters that matter to the splitting, and one that is not ASCII, from a
// fixed seed so that a failure can be replayed.
class RandomTexts {
public:
    RandomTexts(std::initializer_list<std::string_view> letters) : m_letters(letters) {}

    std::string next(std::size_t longest) {
        std::uniform_int_distribution<std::size_t> length(0, longest);
        std::uniform_int_distribution<std::size_t> letter(0, m_letters.size() - 1);
        std::string text;
        for (std::size_t n = length(m_random); n > 0; --n) {
            const std::string_view chosen = m_letters[letter(m_random)];
            text += chosen;
        }
        return text;
    }

    std::size_t count(std::size_t most) {
        return std::uniform_int_distribution<std::size_t>(0, most)(m_random);
    }

private:
    std::vector<std::string_view> m_letters;
    std::mt19937 m_random{2024};
};

// An empty command line stands for the running program's own name, which the model leaves
// out, so every line here holds something.
TEST(WindowsCommandLineWindowsTest, TheModelSplitsRandomLinesAsTheSystemDoes) {
    RandomTexts texts{"a", "b", " ", "\t", "\"", "\\", "\xc3\xa9"};
    int differing = 0;
    for (int round = 0; round < 20000 && differing < 10; ++round) {
        const std::string line = texts.next(16);
        if (line.empty()) {
            continue;
        }
        const Words expected = systemSplit(line);
        if (WindowsArgv::split(line) != expected) {
            ++differing;
            ADD_FAILURE() << "the model splits [" << line << "] as "
                          << testing::PrintToString(WindowsArgv::split(line)) << ", the system as "
                          << testing::PrintToString(expected);
        }
    }
}

TEST(WindowsCommandLineWindowsTest, TheSystemReadsRandomJoinedWordsBackExactly) {
    RandomTexts programs{"p", " ", "\t", "\\", "\xc3\xa9"};
    RandomTexts arguments{"a", " ", "\t", "\"", "\\", "\xc3\xa9"};
    int differing = 0;
    for (int round = 0; round < 20000 && differing < 10; ++round) {
        Words words{"p" + programs.next(7)};
        for (std::size_t n = arguments.count(4); n > 0; --n) {
            words.push_back(arguments.next(7));
        }
        const auto line = WindowsCommandLine::join(words);
        if (!line) {
            ++differing;
            ADD_FAILURE() << "join refused " << testing::PrintToString(words);
        } else if (systemSplit(*line) != words) {
            ++differing;
            ADD_FAILURE() << "the system reads [" << *line << "] as "
                          << testing::PrintToString(systemSplit(*line)) << ", not as "
                          << testing::PrintToString(words);
        }
    }
}

}  // namespace
