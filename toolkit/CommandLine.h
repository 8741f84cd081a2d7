#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

// Splits a command line into a program and its arguments: words are separated by blanks,
// double quotes group blanks into a word, and nothing else is special. No shell expansion
// of any kind takes place.
class CommandLine {
public:
    static std::vector<std::string> split(std::string_view line);
};

}  // namespace toolkit
