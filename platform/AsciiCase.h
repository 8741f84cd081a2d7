#pragma once

#include <string>
#include <string_view>

namespace platform {

// Case without regard to the language: only the ASCII letters have a case here, so every
// other byte, UTF-8 sequences included, stays as it is. File extensions, patterns and the
// listing's order are told apart this way on every system.
class AsciiCase {
public:
    static constexpr char folded(char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    static std::string folded(std::string_view text);
    static bool equalIgnoringCase(std::string_view a, std::string_view b);
};

}  // namespace platform
