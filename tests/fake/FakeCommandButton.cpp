/*
 * Plays the user's mouse on a button and calls the handlers that the program has set. A click, a
 * drag over, a drop and a press first check that a user could reach the button; postDrop leaves
 * that out, since it stands for another program. For arranging, press starts m_drag and keeps the
 * click that onPress prepared, holdAndMoveOver moves the drag, and letGoOver ends it and decides
 * whether it was a click.
 */
#include "tests/fake/FakeCommandButton.h"

#include <stdexcept>
#include <utility>

#include "tests/fake/FakeWindow.h"

namespace fake {

FakeCommandButton::FakeCommandButton(FakeWindow& window, const toolkit::ControlDesign& design)
    : FakeControl(window, design) {}

void FakeCommandButton::setCaption(std::string_view caption) { showCaption(caption); }

std::string FakeCommandButton::caption() const { return shownCaption(); }

// How the focus looks and moves by Tab is the real backends' business; the fake only keeps
// which control the program gave it last.
void FakeCommandButton::setFocus() { window().giveFocus(name()); }

void FakeCommandButton::click() {
    requireReachable();
    if (onClick) {
        onClick();
    }
}

toolkit::DropAnswer FakeCommandButton::dragOver(const toolkit::DropItems& items) {
    requireReachable();
    return onDragEnter ? onDragEnter(items) : toolkit::DropAnswer::Refuse;
}

toolkit::DropAnswer FakeCommandButton::drop(const toolkit::DropItems& items) {
    requireReachable();
    return postDrop(items);
}

toolkit::DropAnswer FakeCommandButton::postDrop(const toolkit::DropItems& items) {
    // Asked here even with no drag before it, so onDrop runs only for items the button accepts;
    // without an onDragEnter handler the answer is Refuse.
    const toolkit::DropAnswer answer =
        onDragEnter ? onDragEnter(items) : toolkit::DropAnswer::Refuse;
    if (answer == toolkit::DropAnswer::Accept && onDrop) {
        onDrop(items);
    }
    return answer;
}

std::string FakeCommandButton::tooltip() const {
    requireReachable();
    return describe ? describe() : std::string();
}

void FakeCommandButton::press() {
    requireReachable();
    // A button already held is left alone, so holdAndMoveOver can lead one drag over several
    // controls without running onPress again.
    if (!m_held) {
        m_held = true;
        (void)m_drag.press();  // a press that cannot drag moves nothing, as the rule says
        m_pressedClick = onPress ? onPress() : nullptr;
    }
}

toolkit::ButtonDragLook FakeCommandButton::holdAndMoveOver(const FakeControl* over) {
    press();
    return m_drag.move(asButton(over), toolkit::ButtonDrag::Distance::Past);
}

void FakeCommandButton::letGoOver(const FakeControl* over) {
    if (!m_held) {
        throw std::logic_error(name() + " is not held");
    }
    m_held = false;
    // The held state is cleared before any handler runs, so a handler that throws or presses again
    // finds the button released.
    const std::function<void()> pressedClick = std::exchange(m_pressedClick, nullptr);
    if (m_drag.release(asButton(over)) == toolkit::ButtonDrag::Release::Click && over == this) {
        if (pressedClick) {
            // The prepared click bypasses click(), so the check that click() makes has to be made
            // here.
            requireReachable();
            pressedClick();
        } else {
            click();
        }
    }
}

void FakeCommandButton::dragOnto(const FakeControl* over) {
    holdAndMoveOver(over);
    letGoOver(over);
}

// Ends the drag but not the hold: m_held stays set, and letGoOver is still due.
toolkit::ButtonDragLook FakeCommandButton::escapeDrag() { return m_drag.cancel(); }

// Null, for off the window, and controls that are not buttons both give null.
toolkit::CommandButton* FakeCommandButton::asButton(const FakeControl* over) {
    return const_cast<FakeCommandButton*>(dynamic_cast<const FakeCommandButton*>(over));
}

}  // namespace fake
