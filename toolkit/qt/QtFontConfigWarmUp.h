#pragma once

#include <thread>

namespace toolkit::qt {

// Reads the system's font configuration on a thread of its own, while Qt connects to the
// display and the window is built. Qt reads it only when the window is first drawn, and that
// takes several milliseconds of parsing the configuration and loading the font caches, all of
// which the first paint waited for. Fontconfig makes its configuration once per process, so
// Qt's later call finds it ready; should Qt ask first, it waits for nothing more than before.
class QtFontConfigWarmUp final {
public:
    QtFontConfigWarmUp();
    ~QtFontConfigWarmUp();

    QtFontConfigWarmUp(const QtFontConfigWarmUp&) = delete;
    QtFontConfigWarmUp& operator=(const QtFontConfigWarmUp&) = delete;

private:
    std::thread m_reader;
};

}  // namespace toolkit::qt
