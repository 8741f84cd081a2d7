#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "launch/JoinError.h"

namespace launch {

// Command lines for Windows, where a started program gets one text and splits it itself,
// by the rules of CommandLineToArgvW and the C runtime. Texts are UTF-8; every character
// that matters here is ASCII, so the quoting works byte by byte.
class WindowsCommandLine {
public:
    // One argument, quoted only when it needs to be, that the program reads back exactly.
    static std::string quoteArgument(std::string_view argument);

    // The program name quoted as a whole (it is read without backslash escapes, so it can
    // hold no double quote) followed by each argument as quoteArgument gives it.
    static std::expected<std::string, JoinError> join(const std::vector<std::string>& words);

    // Whether the text can be handed to a batch file, quoted, without the command
    // interpreter changing it: it expands % and ! and treats ^ and " specially even inside
    // quotes, and a line break ends the command. No quoting makes such a text safe.
    static bool isSafeForBatch(std::string_view text);
};

}  // namespace launch
