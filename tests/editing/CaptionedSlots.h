#pragma once

#include <array>
#include <string_view>

#include "store/SlotNumber.h"

namespace editing_test {

// Slot names for the tests of the bar's captions, each of up to the length that the name
// dialog advises, so that each must show whole: names that fit their buttons in the classic
// face, and names of one word in narrow, middling and wide letters, which do not.
struct CaptionedSlots {
    static constexpr std::size_t advisedLength = 14;
    static constexpr std::array<std::string_view, store::SlotNumber::count> names = {
        "Calculator Pro", "ABCDEFGHIJKLMN", "mmmmmmmmmmmmmm", "WWWWWWWWWWWWWW",
        "Solitaire Deck", "Internet Radio", "Notepad",        "Tax Return 98",
    };
    // A name given while the bar runs.
    static constexpr std::string_view renamed = "Sound Recorder";
    // A name longer than any button can show whole.
    static constexpr std::string_view overlong = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
};

}  // namespace editing_test
