/*
 * Builds the words in one pass over the line, with one flag for an open word and another for open
 * quotes.
 */
#include "toolkit/CommandLine.h"

namespace toolkit {

std::vector<std::string> CommandLine::split(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;  // "" is an empty argument
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord) {
                words.push_back(std::move(word));
                word.clear();
                inWord = false;
            }
        } else {
            word.push_back(c);
            inWord = true;
        }
    }
    // No blank follows the last word, and an unclosed quote simply runs to the end.
    if (inWord) {
        words.push_back(std::move(word));
    }
    return words;
}

}  // namespace toolkit
