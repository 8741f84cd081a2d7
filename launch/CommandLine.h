#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "launch/JoinError.h"

namespace launch {

// Splits a command line into a program and its arguments: words are separated by blanks,
// double quotes group blanks into a word, and nothing else is special. No shell expansion
// of any kind takes place.
class CommandLine {
public:
    static std::vector<std::string> split(std::string_view line);

    // The inverse of split: split(join(words)) == words whenever join succeeds. The program
    // name is always quoted, so that the text hardly ever names an existing file, which
    // would run as that one file instead. There is no escape for a double quote, so a word
    // holding one is refused, as is a NUL, which no program could receive.
    static std::expected<std::string, JoinError> join(const std::vector<std::string>& words);
};

}  // namespace launch
