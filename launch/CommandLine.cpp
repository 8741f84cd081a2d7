/*
 * Joins words into one line that splits back into the same words, quoting the program name and
 * whatever else splitting would otherwise break up or lose.
 */
#include "launch/CommandLine.h"

#include "launch/QuotedWords.h"

namespace launch {

namespace {

constexpr std::string_view blanks = " \t";
// The explicit length keeps the NUL in the set; without it the view would end after the quote.
constexpr std::string_view unrepresentable("\"\0", 2);

}  // namespace

// With no escapes and no refusals, every line splits.
std::vector<std::string> CommandLine::split(std::string_view line) {
    return *QuotedWords::split(line, QuoteRules{});
}

std::expected<std::string, JoinError> CommandLine::join(const std::vector<std::string>& words) {
    if (words.empty() || words.front().empty()) {
        return std::unexpected(JoinError::NoProgram);
    }
    std::string line;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word.find_first_of(unrepresentable) != std::string::npos) {
            return std::unexpected(JoinError::Unrepresentable);
        }
        if (i > 0) {
            line.push_back(' ');
        }
        // Unquoted, an empty word would vanish on splitting: {vi, "", a b, c} becomes "vi" "" "a
        // b" c.
        if (i == 0 || word.empty() || word.find_first_of(blanks) != std::string::npos) {
            line += '"' + word + '"';
        } else {
            line += word;
        }
    }
    return line;
}

}  // namespace launch
