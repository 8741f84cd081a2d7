#include "store/Windows1252.h"

#include <array>

#include "platform/Utf8.h"

namespace store {

namespace {

constexpr unsigned char firstSpecial = 0x80;

// The characters of 0x80 to 0x9F, where the code page differs from Latin-1. 0x81, 0x8D, 0x8F,
// 0x90 and 0x9D are the undefined ones.
constexpr std::array<char32_t, 32> specials = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  //
};

char32_t characterOf(unsigned char byte) {
    const bool special = byte >= firstSpecial && byte < firstSpecial + specials.size();
    return special ? specials[byte - firstSpecial] : byte;
}

}  // namespace

std::string Windows1252::toUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        platform::Utf8::append(text, characterOf(static_cast<unsigned char>(byte)));
    }
    return text;
}

}  // namespace store
