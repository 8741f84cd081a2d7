#pragma once

#include <string>
#include <string_view>

namespace platform {

// UTF-8 as the program's texts hold it: what counts as valid, and how a character is written.
class Utf8 {
public:
    // Valid means every character in its shortest form, no surrogate halves and nothing past
    // U+10FFFF, as every decoder that refuses bad input reads it.
    static bool isValid(std::string_view bytes);
    static bool isAscii(std::string_view bytes);
    static void append(std::string& text, char32_t character);
};

}  // namespace platform
