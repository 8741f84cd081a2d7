#pragma once

#include <string>
#include <string_view>

#include "bar/BarMessages.h"

namespace store {
class RecordFileError;
}

namespace launch {
struct DropError;
}

namespace editing {

// What the user was doing when the record file refused a write.
enum class StoreAction { ClearSlot, SaveProgram, SaveName, SaveDroppedProgram, SwapSlots };

// Every text of ours that the editing windows show. The captions of the windows themselves
// stay in their design tables.
class EditingMessages {
public:
    static constexpr std::string_view title = bar::BarMessages::title;
    static constexpr std::string_view nothingPicked =
        "No program has been picked yet, so nothing was saved.\n\nClick a program in the "
        "file list and press OK, or press Escape to leave the slot as it was.";

    // A failed write: what went wrong, what was stored all the same, and what the user can
    // do about it. text is the name or path that was to be stored, where there was one.
    static std::string writeFailed(const store::RecordFileError& error, StoreAction action,
                                   std::string_view text = {});
    // Whether the box for this failure has Try Again and Give Up rather than OK; the words
    // of writeFailed name only the buttons of that box.
    static bool offersTryAgain(const store::RecordFileError& error, StoreAction action);
    // Why the file dropped in edit mode cannot become a slot's program; file is its path.
    static std::string dropRefused(std::string_view file, const launch::DropError& error);
};

}  // namespace editing
