/*
 * Copies a control's design into its own members and guards user actions, asking the window first
 * and the control second.
 */
#include "tests/fake/FakeControl.h"

#include <stdexcept>

#include "tests/fake/FakeWindow.h"

namespace fake {

FakeControl::FakeControl(FakeWindow& window, const toolkit::ControlDesign& design)
    : m_window(window),
      m_name(design.name),
      m_kind(design.kind),
      m_caption(design.caption),
      m_shown(design.visibility == toolkit::Visibility::Shown) {}

// Visibility is fixed at construction, so a control designed hidden throws every time.
void FakeControl::requireReachable() const {
    m_window.requireReachable();
    if (!m_shown) {
        throw std::logic_error(m_window.name() + "." + m_name + " is hidden from the user");
    }
}

}  // namespace fake
