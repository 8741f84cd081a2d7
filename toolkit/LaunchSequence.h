#pragma once

#include <string>

namespace toolkit {

// One announced program start. Destroyed before started() was called, as when the start
// failed, it is cancelled at once, so the desktop stops showing that something is starting.
class LaunchSequence {
public:
    virtual ~LaunchSequence() = default;

    // What the started program is given as DESKTOP_STARTUP_ID so that its first window can
    // claim the sequence; empty where the platform passes nothing.
    virtual std::string startupId() const = 0;
    // The program runs. The sequence now ends when its window claims it, or after a while;
    // the object may be destroyed at once, since the backend keeps what it still needs.
    virtual void started() = 0;
};

}  // namespace toolkit
