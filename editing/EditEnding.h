#pragma once

#include <string_view>

#include "editing/StoreErrorMessage.h"

namespace bar {
class BarWindow;
}

namespace store {
class RecordFileError;
}

namespace toolkit {
enum class MessageChoice;
class Window;
}  // namespace toolkit

namespace editing {

// How the picker and the name dialog, the steps of an edit without a close box, let the
// edit go: the bar comes back out of edit mode and the step's window hides. What was stored
// before stays stored.
class EditEnding {
public:
    EditEnding(bar::BarWindow& bar, toolkit::Window& step);
    EditEnding(const EditEnding&) = delete;
    EditEnding& operator=(const EditEnding&) = delete;

    void endEdit();
    // Says why the write failed. Where the box offers Try Again, that leaves the step as it
    // is, for another OK, and Give Up ends the edit. A write that could not be taken back
    // may have changed a name, so the bar then shows the names as the file holds them.
    void showWriteFailure(const store::RecordFileError& error, StoreAction action,
                          std::string_view text);

private:
    enum class FileChanged { No, Maybe };

    void writeFailureAnswered(toolkit::MessageChoice choice, FileChanged changed);

    bar::BarWindow& m_bar;
    toolkit::Window& m_step;
};

}  // namespace editing
