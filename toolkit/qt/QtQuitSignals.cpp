#include "toolkit/qt/QtQuitSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdint>

namespace toolkit::qt {

namespace {

// The handler's only way to the object; a plain int, since the handler may read nothing else.
volatile std::sig_atomic_t pipeInput = -1;

// The exit status of a process a signal ended, as a shell gives it.
constexpr int signalStatusBase = 128;

}  // namespace

QtQuitSignals::QtQuitSignals() {
    // The bar goes on without the pipe: the signals then end it as they always would.
    if (::pipe2(m_pipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        m_pipe = {-1, -1};
        return;
    }
    pipeInput = m_pipe[1];
    m_arrivals = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
    QObject::connect(m_arrivals.get(), &QSocketNotifier::activated, [this] { arrived(); });
    struct sigaction action {};
    action.sa_handler = &QtQuitSignals::caught;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : endingSignals) {
        sigaction(signal, &action, nullptr);
    }
}

// The handlers are left in place: with the defaults back, a signal before the process is
// gone would end it by the signal, not with the status that the event loop gave.
QtQuitSignals::~QtQuitSignals() {
    if (m_pipe[0] < 0) {
        return;
    }
    pipeInput = -1;
    m_arrivals.reset();
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}

// Only what is safe in a signal handler: one write, with errno kept for the code it
// interrupted. A full pipe already holds a signal that ends the loop.
void QtQuitSignals::caught(int signal) {
    const int savedErrno = errno;
    const auto number = static_cast<std::uint8_t>(signal);
    if (pipeInput >= 0) {
        (void)!::write(pipeInput, &number, 1);
    }
    errno = savedErrno;
}

void QtQuitSignals::arrived() {
    std::uint8_t number = 0;
    if (::read(m_pipe[0], &number, 1) == 1) {
        QCoreApplication::exit(signalStatusBase + number);
    }
}

}  // namespace toolkit::qt
