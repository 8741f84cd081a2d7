#pragma once

#include <functional>
#include <string_view>

#include "editing/EditingMessages.h"

namespace store {
class RecordFileError;
}

namespace toolkit {
class Window;
enum class MessageChoice;
}  // namespace toolkit

namespace editing {

// The one way a failed write reaches the user: a message box over the window that tried,
// saying what went wrong, what was stored all the same, and what the user can do about it.
class StoreErrorMessage {
public:
    // Where trying again can mend the failure, the user tries again or gives the edit up and
    // the answer arrives through onChoice; otherwise the message stands alone, with OK.
    // text is the name or path that was to be stored, where there was one.
    static void show(toolkit::Window& owner, const store::RecordFileError& error,
                     StoreAction action, std::string_view text = {},
                     std::function<void(toolkit::MessageChoice)> onChoice = {});
};

}  // namespace editing
