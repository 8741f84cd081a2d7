#include "tests/support/WindowsArgvModel.h"

namespace support {

// How CommandLineToArgvW splits a command line: the program name runs to the next double
// quote when it starts with one, else to the first blank, with no escapes. In the arguments,
// 2n backslashes and a quote give n backslashes and a quote mark, 2n + 1 backslashes and a
// quote give n backslashes and a literal quote, and other backslashes are literal. Quote
// marks are counted along a run of quotes, from 1 inside a quoted part and from 0 outside:
// every third one gives a literal quote and starts the count again, and the part is quoted
// after the run when the count ends at 1. So inside a quoted part "" is a literal quote that
// ends the part, not one that keeps it open.
std::vector<std::string> WindowsArgvModel::split(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    std::string program;
    if (!line.empty() && line[0] == '"') {
        const std::size_t end = line.find('"', 1);
        program = line.substr(1, end == std::string_view::npos ? end : end - 1);
        i = end == std::string_view::npos ? line.size() : end + 1;
    } else {
        const std::size_t end = line.find_first_of(" \t");
        program = line.substr(0, end);
        i = end == std::string_view::npos ? line.size() : end;
    }
    words.push_back(program);
    while (true) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        if (i == line.size()) {
            return words;
        }
        std::string word;
        bool quoted = false;
        while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) {
            std::size_t backslashes = 0;
            while (i < line.size() && line[i] == '\\') {
                ++backslashes;
                ++i;
            }
            if (i < line.size() && line[i] == '"') {
                word.append(backslashes / 2, '\\');
                int marks = quoted ? 1 : 0;
                if (backslashes % 2 == 1) {
                    word.push_back('"');
                } else {
                    ++marks;
                }
                for (++i; i < line.size() && line[i] == '"'; ++i) {
                    if (++marks == 3) {
                        word.push_back('"');
                        marks = 0;
                    }
                }
                quoted = marks == 1;
            } else {
                word.append(backslashes, '\\');
                if (backslashes == 0 && i < line.size()) {
                    word.push_back(line[i]);
                    ++i;
                }
            }
        }
        words.push_back(std::move(word));
    }
}

}  // namespace support
