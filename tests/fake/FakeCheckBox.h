/*
 * Joins the fake control base to the toolkit's check box interface, so that a test and the program
 * work on the same state.
 */
#pragma once

#include "tests/fake/FakeControl.h"
#include "toolkit/CheckBox.h"

namespace fake {

class FakeCheckBox final : public FakeControl, public toolkit::CheckBox {
public:
    FakeCheckBox(FakeWindow& window, const toolkit::ControlDesign& design);

    toolkit::CheckState value() const override;
    void setValue(toolkit::CheckState value) override;

    // The user's click, which toggles the box.
    void click();

private:
    // Starts unchecked whatever the design says.
    toolkit::CheckState m_value = toolkit::CheckState::Unchecked;
};

}  // namespace fake
