/*
 * Decides drops without keeping state: a button lacking either handler refuses before onDragEnter
 * is called, and copy wins where link is offered too.
 */
#include "toolkit/DropRule.h"

#include "toolkit/CommandButton.h"

namespace toolkit {

DropAnswer DropRule::answer(const CommandButton& button, const DropItems& items) {
    if (!button.onDragEnter || !button.onDrop) {
        return DropAnswer::Refuse;
    }
    return button.onDragEnter(items);
}

DropAction DropRule::action(bool copyOffered, bool linkOffered) {
    if (copyOffered) {
        return DropAction::Copy;
    }
    return linkOffered ? DropAction::Link : DropAction::None;
}

}  // namespace toolkit
