#pragma once

#include <functional>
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

// What Give Up after a failed write does to edit mode: an edit of one slot ends, while an
// arrangement of the buttons stays in edit mode for the next move.
enum class GiveUp { EndsEdit, KeepsEditMode };

// How each step of an edit lets the edit go, after it is done or given up: the bar comes back
// out of edit mode and the step's window hides. What was stored before stays stored. A
// program dropped on the bar, and a swap of two buttons, have the bar's own window for their
// step, which stays.
class EditEnding {
public:
    EditEnding(bar::BarWindow& bar, toolkit::Window& step, GiveUp giveUp = GiveUp::EndsEdit);
    EditEnding(const EditEnding&) = delete;
    EditEnding& operator=(const EditEnding&) = delete;

    void endEdit();
    // Says why the write failed, over the step. Where the box offers Try Again, that calls
    // retry, or without one leaves the step as it is, for another OK; Give Up ends the edit,
    // or, where it keeps edit mode, shows the buttons as the file holds them. A write that
    // could not be taken back may have changed a name, so the bar then shows the names as the
    // file holds them.
    void showWriteFailure(const store::RecordFileError& error, StoreAction action,
                          std::string_view text = {}, std::function<void()> retry = {});

private:
    enum class FileChanged { No, Maybe };

    void writeFailureAnswered(toolkit::MessageChoice choice, FileChanged changed,
                              const std::function<void()>& retry);

    bar::BarWindow& m_bar;
    toolkit::Window& m_step;
    GiveUp m_giveUp;
};

}  // namespace editing
