#include "toolkit/win32/Win32Ole.h"

#include "platform/Ole32.h"

namespace toolkit::win32 {

namespace {

// The system keeps OLE's state for each thread, and so does this.
thread_local bool started = false;

}  // namespace

bool Win32Ole::start() {
    if (!started) {
        started = SUCCEEDED(platform::Ole32::oleInitialize());
    }
    return started;
}

void Win32Ole::stop() {
    if (started) {
        platform::Ole32::oleUninitialize();
        started = false;
    }
}

}  // namespace toolkit::win32
