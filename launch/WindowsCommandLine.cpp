#include "launch/WindowsCommandLine.h"

namespace launch {

namespace {

constexpr std::string_view nul("\0", 1);

}  // namespace

std::string WindowsCommandLine::quoteArgument(std::string_view argument) {
    // Line breaks and vertical tabs are quoted too, as some C runtimes split at them.
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string_view::npos) {
        return std::string(argument);
    }
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are literal except before a double quote, where each pair stands
        // for one and an odd one escapes the quote.
        if (c == '"') {
            quoted.append(2 * backslashes + 1, '\\');
        } else {
            quoted.append(backslashes, '\\');
        }
        backslashes = 0;
        quoted.push_back(c);
    }
    // The closing quote follows, so trailing backslashes are doubled.
    quoted.append(2 * backslashes, '\\');
    quoted.push_back('"');
    return quoted;
}

std::expected<std::string, JoinError> WindowsCommandLine::join(
    const std::vector<std::string>& words) {
    if (words.empty() || words.front().empty()) {
        return std::unexpected(JoinError::NoProgram);
    }
    const std::string& program = words.front();
    if (program.find_first_of(std::string_view("\"\0", 2)) != std::string::npos) {
        return std::unexpected(JoinError::Unrepresentable);
    }
    std::string line = '"' + program + '"';
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (words[i].find(nul) != std::string::npos) {
            return std::unexpected(JoinError::Unrepresentable);
        }
        line += ' ' + quoteArgument(words[i]);
    }
    return line;
}

bool WindowsCommandLine::isSafeForBatch(std::string_view text) {
    return text.find_first_of(std::string_view("%!^\"\r\n\0", 7)) == std::string_view::npos;
}

}  // namespace launch
