#pragma once

#include <array>
#include <string_view>

#include "store/SlotNumber.h"

namespace editing_test {

// Slot names for the tests of the bar's captions: of up to the length that the name dialog
// advises, and each narrow enough for its button in the classic face.
struct CaptionedSlots {
    static constexpr std::array<std::string_view, store::SlotNumber::count> names = {
        "Calculator Pro", "Paint and Draw", "Media Player 9", "Text Editor",
        "Solitaire Deck", "Internet Radio", "Notepad",        "Tax Return 98",
    };
    // A name given while the bar runs.
    static constexpr std::string_view renamed = "Sound Recorder";
};

}  // namespace editing_test
