// startup-sender NAME BINARY
//   Starts a launch sequence on $DISPLAY with the startup-notification library, prints its
//   ID, and ends it: the messages "new:" and then "remove:" go to the root window.
// startup-sender --interleaved
//   Sends two messages from two windows, their pieces taking turns, with bytes after the
//   end of the first, and before them a stray piece from a third window that began no
//   message. They must come out as "new: ID=first NAME=..." and then "remove: ID=...".
#include <X11/Xlib.h>
#include <libsn/sn.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr Time launchTime = 1234;  // the X server time of the click that would start it

struct DisplayClose {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
struct SnDisplayUnref {
    void operator()(SnDisplay* display) const { sn_display_unref(display); }
};
struct LauncherUnref {
    void operator()(SnLauncherContext* context) const { sn_launcher_context_unref(context); }
};

int ignoreErrors(Display* /*display*/, XErrorEvent* /*error*/) { return 0; }

// The library brackets requests that may fail; a test sender has nothing to report then.
void pushTrap(SnDisplay* /*display*/, Display* xdisplay) {
    XSync(xdisplay, False);
    XSetErrorHandler(ignoreErrors);
}

void popTrap(SnDisplay* /*display*/, Display* xdisplay) {
    XSync(xdisplay, False);
    XSetErrorHandler(nullptr);
}

int sendSequence(Display* xdisplay, const char* name, const char* binary) {
    const std::unique_ptr<SnDisplay, SnDisplayUnref> display(
        sn_display_new(xdisplay, pushTrap, popTrap));
    const std::unique_ptr<SnLauncherContext, LauncherUnref> launch(
        sn_launcher_context_new(display.get(), DefaultScreen(xdisplay)));
    sn_launcher_context_set_name(launch.get(), name);
    sn_launcher_context_set_binary_name(launch.get(), binary);
    sn_launcher_context_initiate(launch.get(), "startup-sender", binary, launchTime);
    std::cout << sn_launcher_context_get_startup_id(launch.get()) << std::endl;
    sn_launcher_context_complete(launch.get());
    XSync(xdisplay, False);
    return 0;
}

enum class Piece { Begin, More };

// Sends pieces of messages by hand, from a window of its own as the protocol wants.
class RawSender {
public:
    static constexpr std::size_t pieceSize = 20;

    explicit RawSender(Display* display)
        : m_display(display),
          m_root(DefaultRootWindow(display)),
          m_window(XCreateSimpleWindow(display, m_root, 0, 0, 1, 1, 0, 0, 0)) {}
    RawSender(const RawSender&) = delete;
    RawSender& operator=(const RawSender&) = delete;
    ~RawSender() { XDestroyWindow(m_display, m_window); }

    // Sends the piece of the message that starts at offset, zero-padded.
    void send(std::string_view message, std::size_t offset, Piece kind) const {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = m_window;
        event.xclient.message_type = XInternAtom(
            m_display, kind == Piece::Begin ? "_NET_STARTUP_INFO_BEGIN" : "_NET_STARTUP_INFO",
            False);
        event.xclient.format = 8;
        if (offset < message.size()) {
            const std::size_t count = std::min(pieceSize, message.size() - offset);
            std::memcpy(event.xclient.data.b, message.data() + offset, count);
        }
        XSendEvent(m_display, m_root, False, PropertyChangeMask, &event);
    }

private:
    Display* m_display;
    Window m_root;
    Window m_window;
};

int sendInterleaved(Display* display) {
    using namespace std::string_view_literals;
    // A message ends at its NUL; what follows it in the last piece is not part of it.
    constexpr std::string_view first =
        "new: ID=first NAME=\"A \\\"quoted\\\" name, long enough for several pieces\"\0junk"sv;
    constexpr std::string_view second =
        "remove: ID=\"second, whose message runs on for longer than the first one\"\0"sv;
    const RawSender one(display);
    const RawSender two(display);
    const RawSender stray(display);
    stray.send("remove: ID=stray\0"sv, 0, Piece::More);
    for (std::size_t offset = 0; offset < std::max(first.size(), second.size());
         offset += RawSender::pieceSize) {
        const Piece kind = offset == 0 ? Piece::Begin : Piece::More;
        if (offset < first.size()) {
            one.send(first, offset, kind);
        }
        if (offset < second.size()) {
            two.send(second, offset, kind);
        }
    }
    XSync(display, False);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool interleaved = argc == 2 && std::string_view(argv[1]) == "--interleaved";
    if (argc != 3 && !interleaved) {
        std::cerr << "usage: startup-sender NAME BINARY | startup-sender --interleaved\n";
        return 2;
    }
    const std::unique_ptr<Display, DisplayClose> display(XOpenDisplay(nullptr));
    if (display == nullptr) {
        std::cerr << "startup-sender: cannot connect to the X server named by DISPLAY\n";
        return 1;
    }
    return interleaved ? sendInterleaved(display.get())
                       : sendSequence(display.get(), argv[1], argv[2]);
}
