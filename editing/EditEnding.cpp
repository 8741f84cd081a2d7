/*
 * Ends an edit from whichever step is open: edit mode goes off, the bar is shown and the step
 * hides, either directly or when a failed write is answered with Give Up; another answer leaves
 * everything as it stands.
 */
#include "editing/EditEnding.h"

#include "bar/BarWindow.h"
#include "toolkit/Window.h"

namespace editing {

EditEnding::EditEnding(bar::BarWindow& bar, toolkit::Window& step) : m_bar(bar), m_step(step) {}

void EditEnding::endEdit() {
    m_bar.setEditMode(bar::EditMode::Off);
    m_bar.show();
    m_step.hide();
}

void EditEnding::showWriteFailure(const store::RecordFileError& error, StoreAction action,
                                  std::string_view text) {
    StoreErrorMessage::show(m_step, error, action, text, [this](toolkit::MessageChoice choice) {
        writeFailureAnswered(choice);
    });
}

void EditEnding::writeFailureAnswered(toolkit::MessageChoice choice) {
    if (choice == toolkit::MessageChoice::GiveUp) {
        endEdit();
    }
}

}  // namespace editing
