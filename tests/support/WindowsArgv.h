#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace support {

// How CommandLineToArgvW splits a command line: the program name runs to the next double
// quote when it starts with one, else to the first blank, with no escapes. In the arguments,
// 2n backslashes and a quote give n backslashes and a quote mark, 2n + 1 backslashes and a
// quote give n backslashes and a literal quote, and other backslashes are literal. Quote
// marks are counted along a run of quotes, from 1 inside a quoted part and from 0 outside:
// every third one gives a literal quote and starts the count again, and the part is quoted
// after the run when the count ends at 1. So inside a quoted part "" is a literal quote that
// ends the part, not one that keeps it open. The tests and the fuzz target check Windows
// command lines against this model, which runs on any system; under Wine it is checked
// against the real function.
class WindowsArgv {
public:
    static std::vector<std::string> split(std::string_view line);
};

}  // namespace support
