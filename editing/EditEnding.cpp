/*
 * Closes an editing step, either directly or after a failed store write, where the user's answer
 * decides between retrying, staying in edit mode and leaving it.
 */
#include "editing/EditEnding.h"

#include "bar/BarWindow.h"
#include "store/RecordFileError.h"
#include "toolkit/Window.h"

namespace editing {

EditEnding::EditEnding(bar::BarWindow& bar, toolkit::Window& step, GiveUp giveUp)
    : m_bar(bar), m_step(step), m_giveUp(giveUp) {}

void EditEnding::endEdit() {
    m_bar.setEditMode(bar::EditMode::Off);
    // When the step is the bar's own window, hiding it would hide the bar.
    if (&m_step != &m_bar.window()) {
        m_bar.show();
        m_step.hide();
    }
}

void EditEnding::showWriteFailure(const store::RecordFileError& error, StoreAction action,
                                  std::string_view text, std::function<void()> retry) {
    // Worked out now and captured by value, so the answer doesn't depend on the error object. This
    // object must still exist when the answer arrives.
    const FileChanged changed =
        error.unrestoredRecords().empty() ? FileChanged::No : FileChanged::Maybe;
    StoreErrorMessage::show(
        m_step, error, action, text,
        [this, changed, retry = std::move(retry)](toolkit::MessageChoice choice) {
            writeFailureAnswered(choice, changed, retry);
        });
}

void EditEnding::writeFailureAnswered(toolkit::MessageChoice choice, FileChanged changed,
                                      const std::function<void()>& retry) {
    if (choice == toolkit::MessageChoice::GiveUp) {
        if (m_giveUp == GiveUp::KeepsEditMode) {
            m_bar.reloadCaptions();
            return;
        }
        if (changed == FileChanged::Maybe) {
            m_bar.reloadCaptions();
        }
        // Without a retry function, any choice but giving up does nothing.
        endEdit();
    } else if (retry) {
        retry();
    }
}

}  // namespace editing
