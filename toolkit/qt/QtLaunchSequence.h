#pragma once

#include <string>

#include "toolkit/LaunchSequence.h"

namespace toolkit::qt {

class QtStartupNotifier;

// A launch sequence announced through startup notification. The notifier keeps the sequence
// itself, so it lives on after this handle once the program has started.
class QtLaunchSequence final : public LaunchSequence {
public:
    // The notifier must outlive this handle.
    QtLaunchSequence(QtStartupNotifier& notifier, std::string id);
    ~QtLaunchSequence() override;
    QtLaunchSequence(const QtLaunchSequence&) = delete;
    QtLaunchSequence& operator=(const QtLaunchSequence&) = delete;

    std::string startupId() const override;
    void started() override;

private:
    QtStartupNotifier& m_notifier;
    const std::string m_id;
    bool m_started = false;
};

}  // namespace toolkit::qt
