#include "tests/fake/FakeTextBox.h"

namespace fake {

FakeTextBox::FakeTextBox(FakeWindow& window, const toolkit::ControlDesign& design)
    : FakeControl(window, design), m_text(design.caption) {}

std::string FakeTextBox::text() const { return m_text; }

// As in the real text boxes, a new text drops the selection.
void FakeTextBox::setText(std::string_view text) {
    m_text = text;
    m_allSelected = false;
}

void FakeTextBox::selectAll() { m_allSelected = true; }

void FakeTextBox::type(std::string_view text) {
    requireReachable();
    if (m_allSelected) {
        m_text.clear();
        m_allSelected = false;
    }
    m_text.append(text);
}

void FakeTextBox::pressReturn() {
    requireReachable();
    if (onEnter) {
        onEnter();
    }
}

}  // namespace fake
