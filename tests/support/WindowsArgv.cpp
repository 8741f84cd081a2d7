/*
 * Walks the line once with a single index: first the program name under its own rules, then one
 * word per round of the outer loop until the line ends. The result has at least one word, as even
 * an empty line gives an empty program name.
 */
#include "tests/support/WindowsArgv.h"

namespace support {

std::vector<std::string> WindowsArgv::split(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    std::string program;
    if (!line.empty() && line[0] == '"') {
        const std::size_t end = line.find('"', 1);
        // For "a b" c the closing quote is at 4, so the name is the three characters from 1 and
        // reading goes on at 5. Without a closing quote the rest of the line is the name.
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
                // Traced for "a""b": the first quote brings the count to 1 and opens the part; the
                // pair after a counts 2, then 3, which adds a quote and resets to 0. So b is read
                // outside quotes and the word is a"b.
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
                // After backslashes the next character waits for another round, as it may be a
                // blank that ends the word.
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
