#pragma once

#include <string>
#include <string_view>

#include "tests/fake/FakeControl.h"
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
};

}  // namespace fake
