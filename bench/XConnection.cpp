/*
 * Follows other programs' top-level windows over one X connection and drives them with requests
 * and synthetic pointer input. The two event waits read the same queue: waitForMappedWindow puts a
 * damage watch on each new child of the root, and whichever wait meets the resulting damage event
 * stores its time in m_firstPaints. waitForFirstPaint therefore works only for windows whose
 * creation waitForMappedWindow has read, and it drops every other event it reads. State is polled
 * through window properties and leaves the queue unread. discardEvents belongs between programs,
 * so that one's windows and times don't reach the next.
 */
#include "bench/XConnection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <stdexcept>
#include <thread>

namespace bench {

namespace {

using namespace std::chrono_literals;

// Windows come and go while they are watched, so requests on vanished ones are expected.
int ignoreErrors(Display* /*display*/, XErrorEvent* /*error*/) { return 0; }

// The first 32-bit value of a window property, if the window has it.
std::optional<unsigned long> cardinalProperty(Display* display, Window window, Atom property,
                                              Atom type) {
    Atom actualType = 0;
    int actualFormat = 0;
    unsigned long items = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // Asks for one 32-bit unit from offset 0. When the property is absent or of another type, the
    // call can still succeed with no items, which is why the item count is checked too.
    const int status = XGetWindowProperty(display, window, property, 0, 1, False, type, &actualType,
                                          &actualFormat, &items, &remaining, &data);
    std::optional<unsigned long> value;
    if (status == Success && data != nullptr && actualFormat == 32 && items >= 1) {
        // Xlib hands format-32 data back as an array of long, even where long is 64 bits wide, so
        // reading it as a 32-bit type would be wrong. The value is copied out before the buffer is
        // freed.
        value = *reinterpret_cast<unsigned long*>(data);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return value;
}

}  // namespace

XConnection::XConnection() : m_display(XOpenDisplay(nullptr)) {
    if (m_display == nullptr) {
        throw std::runtime_error("cannot connect to the X server named by DISPLAY");
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(m_display, &event, &error, &major, &minor)) {
        // The destructor doesn't run for a constructor that throws, so the display is closed by
        // hand here and in the next check.
        XCloseDisplay(m_display);
        throw std::runtime_error("the X server lacks the XTEST extension");
    }
    if (!XDamageQueryExtension(m_display, &m_damageEventBase, &error)) {
        XCloseDisplay(m_display);
        throw std::runtime_error("the X server lacks the DAMAGE extension");
    }
    // The handler is process-wide, not per connection. Xlib's default one ends the process on a
    // protocol error, such as a request on a window that has just been destroyed.
    XSetErrorHandler(ignoreErrors);
    m_root = DefaultRootWindow(m_display);
    m_pidAtom = XInternAtom(m_display, "_NET_WM_PID", False);
    m_stateAtom = XInternAtom(m_display, "WM_STATE", False);
    m_activeWindowAtom = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
    // New top-level windows are announced on the root.
    XSelectInput(m_display, m_root, SubstructureNotifyMask);
    XSync(m_display, False);
}

XConnection::~XConnection() { XCloseDisplay(m_display); }

std::optional<pid_t> XConnection::processOf(WindowId window) {
    const auto pid = cardinalProperty(m_display, window, m_pidAtom, XA_CARDINAL);
    if (!pid) {
        return std::nullopt;
    }
    return static_cast<pid_t>(*pid);
}

// A window without a pid property never matches by pid, not even the default of -1, because an
// empty optional is unequal to any number.
bool XConnection::isOwnedBy(WindowId window, const Owner& owner) {
    if (owner.windowClass.empty()) {
        return processOf(window) == owner.pid;
    }
    XClassHint hint{};
    if (XGetClassHint(m_display, window, &hint) == 0) {
        return false;
    }
    const bool owned = hint.res_class != nullptr && owner.windowClass == hint.res_class;
    XFree(hint.res_name);
    XFree(hint.res_class);
    return owned;
}

bool XConnection::isViewable(WindowId window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(m_display, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

// Checks the queue before the clock, so an event already waiting is reported even after the
// deadline. XPending also flushes buffered requests, without which the server might never be asked
// for what is awaited. An early return from poll just goes round the loop again.
bool XConnection::eventReady(Clock::time_point deadline) {
    const int fd = ConnectionNumber(m_display);
    while (XPending(m_display) == 0) {
        const Clock::time_point now = Clock::now();
        if (now >= deadline) {
            return false;
        }
        pollfd readable{fd, POLLIN, 0};
        // Rounded up and kept to at least 1, since a wait of 0.4 ms cut to 0 would make poll
        // return at once and the loop spin until the deadline.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
        poll(&readable, 1,
             static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 1)));
    }
    return true;
}

// The extension's event numbers are assigned by the server, hence the base queried in the
// constructor. emplace leaves an existing entry alone, so the earliest time for a window stands.
bool XConnection::notedAsPaint(const XEvent& event, Clock::time_point seen) {
    if (event.type != m_damageEventBase + XDamageNotify) {
        return false;
    }
    // Reported once, when the window's damage first becomes non-empty.
    m_firstPaints.emplace(reinterpret_cast<const XDamageNotifyEvent&>(event).drawable, seen);
    return true;
}

std::optional<XConnection::MappedWindow> XConnection::waitForMappedWindow(
    const Owner& owner, Clock::time_point deadline) {
    while (eventReady(deadline)) {
        XEvent event{};
        XNextEvent(m_display, &event);
        const Clock::time_point seen = Clock::now();
        if (notedAsPaint(event, seen)) {
            continue;
        }
        if (event.type == CreateNotify && event.xcreatewindow.parent == m_root) {
            // Watch the new window's own mapping and drawing. A window that mapped before the
            // watch began would be missed, so it is looked at once here as well.
            const Window created = event.xcreatewindow.window;
            // The order matters: the watch is requested before isViewable asks the server, and
            // requests are handled in sequence. A mapping therefore either shows in that answer or
            // arrives later as a MapNotify.
            XSelectInput(m_display, created, StructureNotifyMask);
            m_damages.emplace(created, XDamageCreate(m_display, created, XDamageReportNonEmpty));
            if (isViewable(created) && isOwnedBy(created, owner)) {
                return MappedWindow{created, Clock::now()};
            }
        } else if (event.type == MapNotify && event.xmap.event == event.xmap.window) {
            if (isOwnedBy(event.xmap.window, owner)) {
                return MappedWindow{event.xmap.window, seen};
            }
        }
    }
    return std::nullopt;
}

// Returns at once if the paint was already noted while waiting for the mapping.
std::optional<XConnection::Clock::time_point> XConnection::waitForFirstPaint(
    WindowId window, Clock::time_point deadline) {
    while (!m_firstPaints.contains(window)) {
        if (!eventReady(deadline)) {
            return std::nullopt;
        }
        XEvent event{};
        XNextEvent(m_display, &event);
        notedAsPaint(event, Clock::now());
    }
    return m_firstPaints.at(window);
}

// A missing property, or a window that is gone, also counts as Withdrawn.
XConnection::WindowState XConnection::state(WindowId window) {
    // ICCCM: 1 is NormalState, 3 is IconicState.
    const auto value = cardinalProperty(m_display, window, m_stateAtom, m_stateAtom);
    if (value == 1UL) {
        return WindowState::Normal;
    }
    if (value == 3UL) {
        return WindowState::Iconic;
    }
    return WindowState::Withdrawn;
}

// Polls every millisecond, and looks once even if the deadline has passed. Normal also needs the
// window to be viewable, because the property alone doesn't prove that it is on the screen.
bool XConnection::waitForState(WindowId window, WindowState wanted, Clock::time_point deadline) {
    const auto reached = [&] {
        return state(window) == wanted && (wanted != WindowState::Normal || isViewable(window));
    };
    while (!reached()) {
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

void XConnection::activate(WindowId window) {
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = m_activeWindowAtom;
    message.xclient.format = 32;
    message.xclient.data.l[0] = 2;  // the request comes from a pager, as a taskbar's would
    message.xclient.data.l[1] = CurrentTime;
    // Sent to the root with these masks, the message reaches the window manager, which acts on it;
    // the window itself isn't changed here. The flush sends it off without waiting for the result.
    XSendEvent(m_display, m_root, False, SubstructureRedirectMask | SubstructureNotifyMask,
               &message);
    XFlush(m_display);
}

void XConnection::iconify(WindowId window) {
    XIconifyWindow(m_display, window, DefaultScreen(m_display));
    XFlush(m_display);
}

void XConnection::movePointer(WindowId window, int x, int y) {
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    // Pointer motion is given in root coordinates, so the window's current position is added: 10,
    // 20 in a window whose origin is at 300, 400 becomes 310, 420.
    XTranslateCoordinates(m_display, window, m_root, x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(m_display, -1, rootX, rootY, CurrentTime);
    XSync(m_display, False);
}

void XConnection::press() {
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XFlush(m_display);
}

void XConnection::release() {
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XFlush(m_display);
}

void XConnection::discardEvents() {
    // The windows of earlier programs are gone, and their damage records with them.
    for (const auto& [window, damage] : m_damages) {
        // Destroying a record that is already gone raises a protocol error, which the installed
        // handler swallows.
        XDamageDestroy(m_display, damage);
    }
    m_damages.clear();
    // Window ids can be used again, and a time left here would be returned as the new window's
    // first paint.
    m_firstPaints.clear();
    // Waits for the server to handle everything sent so far, then throws away the whole queue,
    // including events that came in meanwhile.
    XSync(m_display, True);
}

}  // namespace bench
