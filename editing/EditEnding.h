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

// How each step of an edit lets the edit go, after it is done or given up: the bar comes back
// out of edit mode and the step's window hides. What was stored before stays stored. A
// program dropped on the bar has the bar's own window for its step, which stays.
class EditEnding {
public:
    EditEnding(bar::BarWindow& bar, toolkit::Window& step);
    EditEnding(const EditEnding&) = delete;
    EditEnding& operator=(const EditEnding&) = delete;

    void endEdit();
    // Says why the write failed, over the step. Where the box offers Try Again, that calls
    // retry, or without one leaves the step as it is, for another OK; Give Up ends the edit.
    // A write that could not be taken back may have changed a name, so the bar then shows
    // the names as the file holds them.
    void showWriteFailure(const store::RecordFileError& error, StoreAction action,
                          std::string_view text = {}, std::function<void()> retry = {});

private:
    enum class FileChanged { No, Maybe };

    void writeFailureAnswered(toolkit::MessageChoice choice, FileChanged changed,
                              const std::function<void()>& retry);

    bar::BarWindow& m_bar;
    toolkit::Window& m_step;
};

}  // namespace editing
