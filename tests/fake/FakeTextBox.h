#pragma once

#include <string>
#include <string_view>

#include "tests/fake/FakeControl.h"
#include "toolkit/TextBox.h"

namespace fake {

class FakeTextBox final : public FakeControl, public toolkit::TextBox {
public:
    FakeTextBox(FakeWindow& window, const toolkit::ControlDesign& design);

    std::string text() const override;
    void setText(std::string_view text) override;
    void selectAll() override;

    // True while the whole text is selected, so that typing would replace it.
    bool isAllSelected() const { return m_allSelected; }

    // What the user does. Typing replaces a selected text and otherwise adds to the end.
    void type(std::string_view text);
    void pressReturn();

private:
    std::string m_text;
    bool m_allSelected = false;
};

}  // namespace fake
