#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace support {

// The tests' own model of how CommandLineToArgvW splits a command line, so that the quoting
// of command lines can be tested on every system. Under Wine it is checked against the real
// function.
class WindowsArgvModel {
public:
    static std::vector<std::string> split(std::string_view line);
};

}  // namespace support
