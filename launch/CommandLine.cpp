#include "launch/CommandLine.h"

namespace launch {

namespace {

constexpr std::string_view blanks = " \t";
constexpr std::string_view unrepresentable("\"\0", 2);

}  // namespace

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
    if (inWord) {
        words.push_back(std::move(word));
    }
    return words;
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
        if (i == 0 || word.empty() || word.find_first_of(blanks) != std::string::npos) {
            line += '"' + word + '"';
        } else {
            line += word;
        }
    }
    return line;
}

}  // namespace launch
