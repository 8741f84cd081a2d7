#pragma once

#include <csignal>

#include <array>
#include <memory>

class QSocketNotifier;

namespace toolkit::qt {

// Lets SIGTERM, SIGINT and SIGHUP, as at logout or a Ctrl+C, end the event loop the way
// closing the bar does, so that the program winds down in order: starts it announced are
// ended, and no write is cut short, since the loop ends only between two events. The event
// loop then returns 128 plus the signal's number, as a shell reports a process a signal ended.
// One per process, made after the application object. Its handlers stay until the process
// ends, and do nothing once it goes: a signal while the program winds down, as the rest of a
// burst, must not end it by the signal after all.
class QtQuitSignals final {
public:
    static constexpr std::array<int, 3> endingSignals = {SIGTERM, SIGINT, SIGHUP};

    QtQuitSignals();
    ~QtQuitSignals();
    QtQuitSignals(const QtQuitSignals&) = delete;
    QtQuitSignals& operator=(const QtQuitSignals&) = delete;

private:
    static void caught(int signal);
    void arrived();

    // The handler only writes the signal's number into this pipe; the event loop reads it.
    std::array<int, 2> m_pipe{-1, -1};
    std::unique_ptr<QSocketNotifier> m_arrivals;
};

}  // namespace toolkit::qt
