#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>

struct _XDisplay;
union _XEvent;

namespace bench {

// The benchmarks' own client of the X server: it sees windows map the moment the server
// reports it, and first drawn into, through the DAMAGE extension, reads what the window
// manager says about them, and sends real pointer input through the XTEST extension.
class XConnection {
public:
    using Clock = std::chrono::steady_clock;
    using WindowId = unsigned long;

    enum class WindowState { Withdrawn, Normal, Iconic };

    // Tells a program's top-level windows from the others: by the process id a window
    // carries, or, for a program that sets none, by the class its window names.
    struct Owner {
        pid_t pid = -1;
        std::string windowClass;  // empty: the pid decides
    };

    struct MappedWindow {
        WindowId window = 0;
        Clock::time_point mappedAt;
    };

    // Connects to $DISPLAY; throws std::runtime_error without a server, XTEST or DAMAGE.
    XConnection();
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    // The owner's first top-level window to be mapped, and when the server said so.
    std::optional<MappedWindow> waitForMappedWindow(const Owner& owner, Clock::time_point deadline);
    // When a top-level window that waitForMappedWindow saw made was first drawn into: the
    // end of its program's first paint, which reaches the server as one image.
    std::optional<Clock::time_point> waitForFirstPaint(WindowId window, Clock::time_point deadline);

    WindowState state(WindowId window);
    bool waitForState(WindowId window, WindowState wanted, Clock::time_point deadline);
    // Asks the window manager to restore the window and give it the focus.
    void activate(WindowId window);
    // Asks the window manager to iconify the window, as its minimize box would.
    void iconify(WindowId window);

    // Moves the pointer to x, y of the window's client area and waits until it is there.
    void movePointer(WindowId window, int x, int y);
    // Presses or releases the first button where the pointer is, without waiting.
    void press();
    void release();

    // Forgets the events of windows measured earlier.
    void discardEvents();

private:
    // Whether an event is waiting, waiting for one until the deadline.
    bool eventReady(Clock::time_point deadline);
    // Notes a window's first paint; false for any event but DAMAGE's.
    bool notedAsPaint(const _XEvent& event, Clock::time_point seen);
    bool isOwnedBy(WindowId window, const Owner& owner);
    std::optional<pid_t> processOf(WindowId window);
    bool isViewable(WindowId window);

    _XDisplay* m_display = nullptr;
    WindowId m_root = 0;
    unsigned long m_pidAtom = 0;
    unsigned long m_stateAtom = 0;
    unsigned long m_activeWindowAtom = 0;
    int m_damageEventBase = 0;
    std::map<WindowId, unsigned long> m_damages;  // of the top-level windows made so far
    std::map<WindowId, Clock::time_point> m_firstPaints;
};

}  // namespace bench
