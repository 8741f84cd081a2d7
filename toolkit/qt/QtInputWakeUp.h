#pragma once

#include <memory>

class QSocketNotifier;

namespace toolkit::qt {

// Wakes the event loop as soon as the X server sends anything, a click's release above all.
// Qt reads the server's events on a thread of its own, which then wakes the event loop: two
// wake-ups one after the other, and the second one cost about 100 µs of every click. Woken by
// the server too, the event loop is awake already when the reader hands the event over. It
// reads nothing itself; the reader stays the only one that does. Off X11 it does nothing.
class QtInputWakeUp final {
public:
    QtInputWakeUp();
    ~QtInputWakeUp();

    QtInputWakeUp(const QtInputWakeUp&) = delete;
    QtInputWakeUp& operator=(const QtInputWakeUp&) = delete;

private:
    std::unique_ptr<QSocketNotifier> m_serverInput;
};

}  // namespace toolkit::qt
