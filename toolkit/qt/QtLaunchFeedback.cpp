/*
 * Gives each program start a launch sequence: an announced one on X11, otherwise an
 * UnannouncedLaunch, so callers get a sequence either way. Input times are recorded from
 * construction on, because the input that leads to a launch comes before announce(). The notifier
 * is connected at the first announced launch and kept for later ones.
 */
#include "toolkit/qt/QtLaunchFeedback.h"

#include "toolkit/UnannouncedLaunch.h"
#include "toolkit/qt/QtInputTime.h"
#include "toolkit/qt/QtLaunchSequence.h"
#include "toolkit/qt/QtStartupNotifier.h"
#include "toolkit/qt/QtX11.h"

namespace toolkit::qt {

QtLaunchFeedback::QtLaunchFeedback(std::string_view launcherName,
                                   std::chrono::milliseconds claimTimeout)
    : m_launcherName(launcherName), m_claimTimeout(claimTimeout) {
    if (xcb_connection_t* connection = QtX11::connection()) {
        m_inputTime = std::make_unique<QtInputTime>(connection);
    }
}

QtLaunchFeedback::~QtLaunchFeedback() = default;

std::unique_ptr<LaunchSequence> QtLaunchFeedback::announce(std::string_view name,
                                                           std::string_view binary) {
    // Empty when the constructor found no X11 connection.
    if (!m_inputTime) {
        return std::make_unique<UnannouncedLaunch>();
    }
    // A failed connection leaves m_notifier empty, so the next launch tries again.
    if (!m_notifier) {
        auto notifier = QtStartupNotifier::connect(m_launcherName, m_claimTimeout);
        if (!notifier) {
            // The program still starts, only without the desktop's feedback.
            return std::make_unique<UnannouncedLaunch>();
        }
        m_notifier = std::move(*notifier);
    }
    return std::make_unique<QtLaunchSequence>(
        *m_notifier, m_notifier->begin(name, binary, m_inputTime->latest()));
}

}  // namespace toolkit::qt
