/*
 * Holds one state that the program sets freely through setValue, while the user's click must first
 * find the box reachable and then turns any state but Checked into Checked.
 */
#include "tests/fake/FakeCheckBox.h"

namespace fake {

FakeCheckBox::FakeCheckBox(FakeWindow& window, const toolkit::ControlDesign& design)
    : FakeControl(window, design) {}

toolkit::CheckState FakeCheckBox::value() const { return m_value; }

void FakeCheckBox::setValue(toolkit::CheckState value) { m_value = value; }

void FakeCheckBox::click() {
    requireReachable();
    m_value = m_value == toolkit::CheckState::Checked ? toolkit::CheckState::Unchecked
                                                      : toolkit::CheckState::Checked;
}

}  // namespace fake
