#pragma once

#include <string>
#include <string_view>

namespace store {
class RecordFileError;
}

namespace toolkit {
class Window;
}

namespace editing {

// What the user was doing when the record file refused a write.
enum class StoreAction { ClearSlot, SaveProgram, SaveName };

// The one way a failed write reaches the user: a message box over the window that tried,
// saying what went wrong and what the user can do about it.
class StoreErrorMessage {
public:
    static constexpr std::string_view title = "Vornic Bar";

    static void show(toolkit::Window& owner, const store::RecordFileError& error,
                     StoreAction action, std::string_view text = {});
    // text is the name or path that was to be stored, where there was one.
    static std::string describe(const store::RecordFileError& error, StoreAction action,
                                std::string_view text = {});
};

}  // namespace editing
