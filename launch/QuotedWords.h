#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace launch {

enum class OpenQuote { Closes, Refused };

// How a line of words is quoted. Blanks separate words, double quotes group blanks into a
// word, and "" is an empty word; the rest differs between the forms of command line.
struct QuoteRules {
    std::string_view separators = " \t";
    // What a backslash escapes inside quotes; before anything else it is literal.
    std::string_view escapedInQuotes = {};
    // What a line may not hold outside quotes.
    std::string_view refusedOutsideQuotes = {};
    // Whether the line's end closes a quote left open.
    OpenQuote openQuote = OpenQuote::Closes;
};

// Splits a line into words by a set of quoting rules, with no expansion of any kind.
class QuotedWords {
public:
    // The words of the line; none where the line breaks the rules.
    static std::optional<std::vector<std::string>> split(std::string_view line,
                                                         const QuoteRules& rules);
};

}  // namespace launch
