#pragma once

namespace toolkit {

class CommandButton;

// What a button drag shows while the pointer is held, for the backend to draw.
struct ButtonDragLook {
    bool dragging = false;            // the pointer shows a move
    CommandButton* target = nullptr;  // the button that would take the dragged one's place

    friend bool operator==(const ButtonDragLook&, const ButtonDragLook&) = default;
};

// The one rule for dragging a button onto another of its window, which arranges them. Each
// button has one; its backend reports the user's press, moves, release and Escape, and
// draws the look each answer gives. The rule decides whether a drag starts, which button
// takes it, and whether the release was a click after all.
//
// A drag starts only from a button whose mayBeDragged says so, once the pointer has gone
// past the system's drag distance; the button it is let go over hears of it only when that
// one may be dragged too and is not the dragged button itself. A release anywhere else, or
// Escape first, changes nothing, and none of these is a click.
class ButtonDrag {
public:
    // Whether the pointer has gone past the system's drag distance since the press.
    enum class Distance { Within, Past };
    // What the backend does with the release: the button's usual click, or nothing.
    enum class Release { Click, Nothing };

    explicit ButtonDrag(CommandButton& source) : m_source(source) {}

    // The primary button went down on the source button; true when this press may become a
    // drag, false when it can only be a click.
    bool press();
    // The pointer moved while held, and is over the button given, if any of its window.
    ButtonDragLook move(CommandButton* over, Distance distance);
    // The primary button came up over the button given, if any of its window. A drag let go
    // over its target reaches the source's onDraggedOnto before this returns.
    Release release(CommandButton* over);
    // Escape, or the window lost the pointer: a drag under way ends and changes nothing.
    ButtonDragLook cancel();

    bool isDragging() const { return m_phase == Phase::Dragging; }
    ButtonDragLook look() const;

private:
    enum class Phase { Idle, Pressed, Dragging, Cancelled };

    static bool mayBeDragged(const CommandButton& button);
    CommandButton* targetAmong(CommandButton* over) const;

    CommandButton& m_source;
    Phase m_phase = Phase::Idle;
    CommandButton* m_target = nullptr;
};

}  // namespace toolkit
