#include "toolkit/qt/QtLaunchSequence.h"

#include "toolkit/qt/QtStartupNotifier.h"

namespace toolkit::qt {

QtLaunchSequence::QtLaunchSequence(QtStartupNotifier& notifier, std::string id)
    : m_notifier(notifier), m_id(std::move(id)) {}

// A start that never happened must not leave the desktop waiting for a window.
QtLaunchSequence::~QtLaunchSequence() {
    if (!m_started) {
        m_notifier.end(m_id);
    }
}

std::string QtLaunchSequence::startupId() const { return m_id; }

void QtLaunchSequence::started() {
    if (!m_started) {
        m_started = true;
        m_notifier.started(m_id);
    }
}

}  // namespace toolkit::qt
