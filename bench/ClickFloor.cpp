// The floor of the launch figure: a bare Xlib window as large as the bar, with no toolkit,
// that starts PROGRAM with a bare posix_spawn on the release of the first mouse button
// anywhere in it, and then iconifies itself, as the bar does. What a click on the bar costs
// beyond this is the toolkit's and the bar's own.
//
//   bench-click-floor PROGRAM
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <spawn.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>

extern char** environ;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: bench-click-floor PROGRAM\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("bench-click-floor: no X server\n", stderr);
        return 1;
    }
    // The started programs are not waited for.
    std::signal(SIGCHLD, SIG_IGN);
    const int screen = DefaultScreen(display);
    const Window window =
        XCreateSimpleWindow(display, RootWindow(display, screen), 52, 90, 579, 84, 0,
                            BlackPixel(display, screen), WhitePixel(display, screen));
    XStoreName(display, window, "Vornic Bar ");
    // The benchmark tells the window by its process.
    const auto pid = static_cast<unsigned long>(getpid());
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    XWMHints hints{};
    hints.flags = InputHint | StateHint;
    hints.input = True;
    hints.initial_state = NormalState;
    XSetWMHints(display, window, &hints);
    XSelectInput(display, window, ButtonPressMask | ButtonReleaseMask);
    XMapWindow(display, window);
    XFlush(display);

    std::array<char*, 2> arguments = {argv[1], nullptr};
    for (;;) {
        XEvent event{};
        XNextEvent(display, &event);
        if (event.type == ButtonRelease && event.xbutton.button == Button1) {
            pid_t child = 0;
            if (posix_spawn(&child, argv[1], nullptr, nullptr, arguments.data(), environ) == 0) {
                XIconifyWindow(display, window, screen);
                XFlush(display);
            }
        }
    }
}
