#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "toolkit/DropItems.h"

namespace toolkit {

// Which neighbour a button is moved past.
enum class Side { Left, Right };

class CommandButton {
public:
    virtual ~CommandButton() = default;

    virtual void setCaption(std::string_view caption) = 0;
    virtual std::string caption() const = 0;
    virtual void setFocus() = 0;

    std::function<void()> onClick;
    // The mouse's button went down on the button. What it returns, if anything, is run in
    // place of onClick when that press ends in a click, and dropped when it does not, so
    // that what a click needs can be made ready while the button is held.
    std::function<std::function<void()>()> onPress;
    // A drag comes over the button. Without a handler, every drag is refused.
    std::function<DropAnswer(const DropItems&)> onDragEnter;
    // The user let go of a drag that onDragEnter accepted.
    std::function<void(const DropItems&)> onDrop;
    // The button's tooltip, which is also its description for screen readers. It is asked
    // for each time it is about to be shown, so it is never stale; empty means none.
    std::function<std::string()> describe;

    // Arranging (see ButtonDrag): while mayBeDragged says so, the user may drag the button
    // onto another such button of its window; letting go there reaches onDraggedOnto with
    // that button. Without both handlers the button is never dragged.
    std::function<bool()> mayBeDragged;
    std::function<void(const CommandButton& target)> onDraggedOnto;
    // Ctrl+Left or Ctrl+Right while the button had the keyboard focus.
    std::function<void(Side)> onMoveKey;
};

}  // namespace toolkit
