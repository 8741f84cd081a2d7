#pragma once

#include <functional>

namespace toolkit {

// Tells when a file may have changed: written, replaced, made or removed, by this program or
// another. A notice may come for a change that left the bytes as they were, and several
// changes may come as one; each comes from the event loop, between the user's events.
class FileWatcher {
public:
    virtual ~FileWatcher() = default;

    std::function<void()> onChange;
};

}  // namespace toolkit
