#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace support {

// How CommandLineToArgvW splits a command line, after its documentation: the program name
// runs to the next double quote when it starts with one, else to the first blank, with no
// escapes. In the arguments, 2n backslashes and a quote give n backslashes and open or close
// a quoted part, 2n + 1 backslashes and a quote give n backslashes and a literal quote, other
// backslashes are literal, and within a quoted part "" gives a literal quote. The tests and
// the fuzz target check Windows command lines against this model, which runs on any system.
class WindowsArgv {
public:
    static std::vector<std::string> split(std::string_view line);
};

}  // namespace support
