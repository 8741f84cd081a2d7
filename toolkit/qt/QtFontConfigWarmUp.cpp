#include "toolkit/qt/QtFontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace toolkit::qt {

QtFontConfigWarmUp::QtFontConfigWarmUp() {
    try {
        // Whether the configuration could be read is Qt's to find out and act on when it
        // reads the fonts itself, so the answer here goes unused.
        m_reader = std::thread([] { static_cast<void>(FcInit()); });
    } catch (const std::system_error&) {
        // Without a thread to spare, Qt reads the configuration at the first paint, as it
        // would anyway; nothing is lost but the head start.
    }
}

// Joined, so that the program never ends while the configuration is still being read.
QtFontConfigWarmUp::~QtFontConfigWarmUp() { wait(); }

void QtFontConfigWarmUp::wait() {
    if (m_reader.joinable()) {
        m_reader.join();
    }
}

}  // namespace toolkit::qt
