#include "tests/fake/FakeCommandButton.h"

namespace fake {

FakeCommandButton::FakeCommandButton(FakeWindow& window, const toolkit::ControlDesign& design)
    : FakeControl(window, design) {}

void FakeCommandButton::setCaption(std::string_view caption) { showCaption(caption); }

std::string FakeCommandButton::caption() const { return shownCaption(); }

// Which control has the focus is the real backends' business; they are tested on their own.
void FakeCommandButton::setFocus() {}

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

}  // namespace fake
