#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "bar/BarWindow.h"

namespace store {
class RecordFileError;
}

namespace toolkit {
class Window;
enum class MessageChoice;
}  // namespace toolkit

namespace editing {

// What the user was doing when the record file refused a write.
enum class StoreAction { ClearSlot, SaveProgram, SaveName, SaveDroppedProgram, SwapSlots };

// The one way a failed write reaches the user: a message box over the window that tried,
// saying what went wrong, what was stored all the same, and what the user can do about it.
class StoreErrorMessage {
public:
    static constexpr std::string_view title = bar::BarWindow::messageTitle;

    // Where trying again can mend the failure, the user tries again or gives the edit up and
    // the answer arrives through onChoice; otherwise the message stands alone, with OK.
    // text is the name or path that was to be stored, where there was one.
    static void show(toolkit::Window& owner, const store::RecordFileError& error,
                     StoreAction action, std::string_view text = {},
                     std::function<void(toolkit::MessageChoice)> onChoice = {});
    // Whether the box for this failure has Try Again and Give Up rather than OK.
    static bool offersTryAgain(const store::RecordFileError& error, StoreAction action);
    static std::string describe(const store::RecordFileError& error, StoreAction action,
                                std::string_view text = {});
};

}  // namespace editing
