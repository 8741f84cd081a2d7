/*
 * Walks the line once, byte by byte, with two flags: quoted says whether separators still count,
 * and inWord says whether a word has begun, even an empty one.
 */
#include "launch/QuotedWords.h"

namespace launch {

std::optional<std::vector<std::string>> QuotedWords::split(std::string_view line,
                                                           const QuoteRules& rules) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            quoted = !quoted;
            inWord = true;  // "" is an empty word
        } else if (quoted && c == '\\' && i + 1 < line.size() &&
                   rules.escapedInQuotes.contains(line[i + 1])) {
            // Stepping past the backslash takes the next byte as text, so an escaped quote does
            // not toggle quoted.
            word.push_back(line[++i]);
        } else if (!quoted && rules.refusedOutsideQuotes.contains(c)) {
            return std::nullopt;
        } else if (!quoted && rules.separators.contains(c)) {
            if (inWord) {
                words.push_back(std::move(word));
                // A moved-from string holds an unspecified value, so it is cleared before the next
                // word.
                word.clear();
                inWord = false;
            }
        } else {
            word.push_back(c);
            inWord = true;
        }
    }
    if (quoted && rules.openQuote == OpenQuote::Refused) {
        return std::nullopt;
    }
    if (inWord) {
        words.push_back(std::move(word));
    }
    return words;
}

}  // namespace launch
