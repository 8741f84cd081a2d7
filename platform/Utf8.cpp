/*
 * Checks that bytes are well-formed UTF-8 and encodes single code points. Validation takes one
 * sequence at a time off the front and stops at the first that is broken, cut short, longer than
 * its character needs, a surrogate or out of range. Empty text passes both checks. Encoding does
 * not test its input, so callers must pass a real character for the result to stay valid.
 */
#include "platform/Utf8.h"

#include <algorithm>
#include <cstddef>

namespace platform {

namespace {

constexpr char32_t lastCharacter = 0x10FFFF;
constexpr char32_t firstSurrogate = 0xD800;
constexpr char32_t lastSurrogate = 0xDFFF;

// How a sequence starts: its lead byte's pattern, its length and the smallest character that
// needs that many bytes.
struct SequenceForm {
    unsigned char mask;
    unsigned char lead;
    std::size_t length;
    char32_t smallest;
};

constexpr SequenceForm forms[] = {
    {0xE0, 0xC0, 2, 0x80},
    {0xF0, 0xE0, 3, 0x800},
    {0xF8, 0xF0, 4, 0x10000},
};

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid sequence that starts at the front of bytes; 0 where none does.
std::size_t sequenceLength(std::string_view bytes) {
    // Needs at least one byte, which the loop in isValid ensures.
    const auto lead = static_cast<unsigned char>(bytes.front());
    if (lead < 0x80) {
        return 1;
    }
    const auto form = std::ranges::find_if(
        forms, [lead](const SequenceForm& f) { return (lead & f.mask) == f.lead; });
    // A stray continuation byte such as 0x80 fits no form, and a sequence cut off by the end of
    // the text is refused before its missing bytes are read.
    if (form == std::end(forms) || bytes.size() < form->length) {
        return 0;
    }
    // The inverted mask keeps the lead's own bits, and each further byte adds six: 0xC3 0xA9 gives
    // 3, then 3 << 6 | 0x29 = 0xE9.
    char32_t character = lead & static_cast<unsigned char>(~form->mask);
    for (std::size_t i = 1; i < form->length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (!isContinuation(byte)) {
            return 0;
        }
        character = (character << 6) | (byte & 0x3Fu);
    }
    // The lower bound refuses overlong forms: 0xC0 0x80 decodes to 0, below the 0x80 that two
    // bytes start from.
    const bool valid = character >= form->smallest && character <= lastCharacter &&
                       (character < firstSurrogate || character > lastSurrogate);
    return valid ? form->length : 0;
}

}  // namespace

bool Utf8::isValid(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t length = sequenceLength(bytes);
        if (length == 0) {
            return false;
        }
        bytes.remove_prefix(length);
    }
    return true;
}

bool Utf8::isAscii(std::string_view bytes) {
    return std::ranges::all_of(bytes, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

void Utf8::append(std::string& text, char32_t character) {
    const auto put = [&text](char32_t bits) { text.push_back(static_cast<char>(bits)); };
    if (character < 0x80) {
        put(character);
    } else if (character < 0x800) {
        put(0xC0 | (character >> 6));
        put(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        // For 0x20AC the three bytes are 0xE0 | 2, 0x80 | 2 and 0x80 | 0x2C, that is 0xE2 0x82
        // 0xAC.
        put(0xE0 | (character >> 12));
        put(0x80 | ((character >> 6) & 0x3F));
        put(0x80 | (character & 0x3F));
    } else {
        put(0xF0 | (character >> 18));
        put(0x80 | ((character >> 12) & 0x3F));
        put(0x80 | ((character >> 6) & 0x3F));
        put(0x80 | (character & 0x3F));
    }
}

}  // namespace platform
