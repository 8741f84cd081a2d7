#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "tests/fake/FakeControl.h"
#include "toolkit/ButtonDrag.h"
#include "toolkit/CommandButton.h"

namespace fake {

class FakeCommandButton final : public FakeControl, public toolkit::CommandButton {
public:
    FakeCommandButton(FakeWindow& window, const toolkit::ControlDesign& design);

    void setCaption(std::string_view caption) override;
    std::string caption() const override;
    void setFocus() override;

    // What the user does.
    void click();
    // Brings a drag over the button and returns the answer that the drop cursor shows.
    toolkit::DropAnswer dragOver(const toolkit::DropItems& items);
    // Drags the items over the button and lets go there; the button gets the drop only when
    // it accepted the drag. Returns the button's answer to the drag.
    toolkit::DropAnswer drop(const toolkit::DropItems& items);
    // What another program does: it posts the items to the button as a drop, with no drag
    // before it, whether or not the window is shown. Returns the button's answer.
    toolkit::DropAnswer postDrop(const toolkit::DropItems& items);
    // The tooltip that shows when the pointer rests on the button; empty: none.
    std::string tooltip() const;

    // Presses the mouse's button on it and holds it, until letGoOver.
    void press();
    // Arranging: presses the button, unless it is held already, and moves the pointer past
    // the drag distance to over the control given of the same window, or off the window
    // (null). Returns what the drag then shows.
    toolkit::ButtonDragLook holdAndMoveOver(const FakeControl* over);
    // Lets go of the held button over the control given, or off the window (null); a press
    // that never became a drag is a click.
    void letGoOver(const FakeControl* over);
    // Both: a whole drag onto the control.
    void dragOnto(const FakeControl* over);
    bool isHeld() const { return m_held; }
    // Escape while the button is held.
    toolkit::ButtonDragLook escapeDrag();

private:
    static toolkit::CommandButton* asButton(const FakeControl* over);

    toolkit::ButtonDrag m_drag{*this};
    bool m_held = false;
    std::function<void()> m_pressedClick;  // what onPress made ready for the press held now
};

}  // namespace fake
