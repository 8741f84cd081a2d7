#pragma once

struct xcb_connection_t;
class QWidget;

namespace toolkit::qt {

// What the Qt backend does on X11 beyond what Qt offers.
class QtX11 {
public:
    // Qt's own connection to the X server, if it shows its windows there; null elsewhere,
    // offscreen included.
    static xcb_connection_t* connection();
    // Makes a window that is about to be mapped come up in its normal state. Qt marks a
    // window it minimizes to start iconified (WM_HINTS) and never takes that back when the
    // window manager restores the window, as a taskbar does; a window hidden and shown again
    // after that would be mapped iconified once more.
    static void startNormal(QWidget& window);
};

}  // namespace toolkit::qt
