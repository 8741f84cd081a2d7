#pragma once

#include <thread>

namespace toolkit::qt {

// Reads the system's font configuration on a thread of its own while the window is built. Qt
// reads it only when the window is first drawn, and that takes several milliseconds of
// parsing the configuration and loading the font caches, all of which the first paint waited
// for. Fontconfig makes its configuration once per process, so Qt's later call finds it
// ready, provided the reading has ended: Qt asking meanwhile would make a second one.
class QtFontConfigWarmUp final {
public:
    QtFontConfigWarmUp();
    ~QtFontConfigWarmUp();

    // Returns once the configuration is read.
    void wait();

    QtFontConfigWarmUp(const QtFontConfigWarmUp&) = delete;
    QtFontConfigWarmUp& operator=(const QtFontConfigWarmUp&) = delete;

private:
    std::thread m_reader;
};

}  // namespace toolkit::qt
