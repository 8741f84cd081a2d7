#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "toolkit/LaunchFeedback.h"

namespace toolkit::qt {

class QtInputTime;
class QtStartupNotifier;

// Tells the desktop that a program is starting, through freedesktop startup notification,
// where Qt runs on X11 (XWayland included). Elsewhere, as on Wayland itself or offscreen, it
// announces nothing and a sequence's ID is empty. The connection for the announcements is
// made at the first one, so a bar that starts nothing pays nothing for it.
class QtLaunchFeedback final : public LaunchFeedback {
public:
    // Long enough for a large program's cold start, short enough that a program which never
    // claims its sequence (a terminal program, a script, an old X program) does not keep the
    // busy cursor up for long.
    static constexpr std::chrono::milliseconds defaultClaimTimeout = std::chrono::seconds(15);

    // Made after the application object. launcherName is the program's own, which the
    // announcements name; claimTimeout is how long a started program's window has to claim
    // its sequence before the bar ends it itself.
    explicit QtLaunchFeedback(std::string_view launcherName,
                              std::chrono::milliseconds claimTimeout = defaultClaimTimeout);
    ~QtLaunchFeedback() override;
    QtLaunchFeedback(const QtLaunchFeedback&) = delete;
    QtLaunchFeedback& operator=(const QtLaunchFeedback&) = delete;

    std::unique_ptr<LaunchSequence> announce(std::string_view name,
                                             std::string_view binary) override;

private:
    const std::string m_launcherName;
    const std::chrono::milliseconds m_claimTimeout;
    std::unique_ptr<QtInputTime> m_inputTime;  // none: not on X11
    std::unique_ptr<QtStartupNotifier> m_notifier;
};

}  // namespace toolkit::qt
