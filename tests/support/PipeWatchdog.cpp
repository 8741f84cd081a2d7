#include "tests/support/PipeWatchdog.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <utility>

namespace support {

namespace {

// Far longer than any of the guarded reads takes, even on a loaded machine.
constexpr std::chrono::seconds patience{30};

}  // namespace

PipeWatchdog::PipeWatchdog(std::vector<std::filesystem::path> pipes)
    : m_pipes(std::move(pipes)), m_thread([this] { watch(); }) {}

PipeWatchdog::~PipeWatchdog() { finish(); }

bool PipeWatchdog::finish() {
    {
        const std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_finished.notify_one();
    if (m_thread.joinable()) {
        m_thread.join();
    }
    return m_freed;
}

void PipeWatchdog::watch() {
    std::unique_lock lock(m_mutex);
    if (m_finished.wait_for(lock, patience, [this] { return m_done; })) {
        return;
    }
    m_freed = true;
    while (!m_done) {
        lock.unlock();
        openEachPipe();
        lock.lock();
        m_finished.wait_for(lock, std::chrono::milliseconds(10), [this] { return m_done; });
    }
}

// Without a reader, opening for writing fails at once, which is as good.
void PipeWatchdog::openEachPipe() const {
    for (const std::filesystem::path& pipe : m_pipes) {
        const int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) {
            close(writer);
        }
    }
}

}  // namespace support
