#include "toolkit/win32/Win32Ole.h"

#include <windows.h>

#include <ole2.h>

namespace toolkit::win32 {

namespace {

// The system keeps OLE's state for each thread, and so does this.
thread_local bool started = false;

}  // namespace

bool Win32Ole::start() {
    if (!started) {
        started = SUCCEEDED(OleInitialize(nullptr));
    }
    return started;
}

void Win32Ole::stop() {
    if (started) {
        OleUninitialize();
        started = false;
    }
}

}  // namespace toolkit::win32
