/*
 * Words a failed write through EditingMessages and picks the kind of box that shows it.
 */
#include "editing/StoreErrorMessage.h"

#include <string>
#include <utility>

#include "toolkit/Window.h"

namespace editing {

void StoreErrorMessage::show(toolkit::Window& owner, const store::RecordFileError& error,
                             StoreAction action, std::string_view text,
                             std::function<void(toolkit::MessageChoice)> onChoice) {
    const std::string message = EditingMessages::writeFailed(error, action, text);
    if (EditingMessages::offersTryAgain(error, action)) {
        owner.askTryAgainOrGiveUp(EditingMessages::title, message, std::move(onChoice));
        return;
    }
    // onChoice is dropped on this path, so a caller must not count on being called back after
    // every failure.
    owner.showMessage(EditingMessages::title, message);
}

}  // namespace editing
