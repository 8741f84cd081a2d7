#include "toolkit/ButtonDrag.h"

#include "toolkit/CommandButton.h"

namespace toolkit {

bool ButtonDrag::press() {
    m_phase = mayBeDragged(m_source) ? Phase::Pressed : Phase::Idle;
    m_target = nullptr;
    return m_phase == Phase::Pressed;
}

ButtonDragLook ButtonDrag::move(CommandButton* over, Distance distance) {
    if (m_phase == Phase::Pressed && distance == Distance::Past) {
        m_phase = Phase::Dragging;
    }
    if (m_phase == Phase::Dragging) {
        m_target = targetAmong(over);
    }
    return look();
}

// The state is reset before the handler runs, since it may show a message box whose own
// event loop brings further presses.
ButtonDrag::Release ButtonDrag::release(CommandButton* over) {
    const Phase phase = m_phase;
    CommandButton* const target = phase == Phase::Dragging ? targetAmong(over) : nullptr;
    m_phase = Phase::Idle;
    m_target = nullptr;
    if (phase == Phase::Idle || phase == Phase::Pressed) {
        return Release::Click;
    }
    if (target != nullptr && mayBeDragged(m_source)) {
        m_source.onDraggedOnto(*target);
    }
    return Release::Nothing;
}

// Escape before the pointer went far enough leaves the press a press, as without arranging.
ButtonDragLook ButtonDrag::cancel() {
    if (m_phase == Phase::Dragging) {
        m_phase = Phase::Cancelled;
    }
    m_target = nullptr;
    return look();
}

ButtonDragLook ButtonDrag::look() const {
    return {.dragging = m_phase == Phase::Dragging, .target = m_target};
}

bool ButtonDrag::mayBeDragged(const CommandButton& button) {
    return button.mayBeDragged && button.onDraggedOnto && button.mayBeDragged();
}

CommandButton* ButtonDrag::targetAmong(CommandButton* over) const {
    return over != nullptr && over != &m_source && mayBeDragged(*over) ? over : nullptr;
}

}  // namespace toolkit
