#pragma once

namespace toolkit::win32 {

// OLE on the toolkit's thread, which drags, the shell's pictures and the accessibility
// annotations need. It starts when one of them is first asked for, not with the toolkit:
// under Wine starting it is a noticeable part of the bar's start-up, and the bar's window
// needs none of them before it shows.
class Win32Ole {
public:
    // Starts OLE on this thread unless it runs already, and says whether it runs.
    static bool start();
    // Ends OLE on this thread if start() started it; the toolkit calls this as it goes.
    static void stop();
};

}  // namespace toolkit::win32
