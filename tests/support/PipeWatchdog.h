#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace support {

// Frees a reader that waits in open() for a writer of a pipe. Should the guarded code still run
// after a long while, the watchdog opens each pipe for writing, again and again until it is
// finished, so that such a fault fails the test instead of hanging it. Linux only.
class PipeWatchdog {
public:
    explicit PipeWatchdog(std::vector<std::filesystem::path> pipes);
    PipeWatchdog(const PipeWatchdog&) = delete;
    PipeWatchdog& operator=(const PipeWatchdog&) = delete;
    ~PipeWatchdog();

    // Ends the watch; true when a reader had to be freed.
    bool finish();

private:
    void watch();
    void openEachPipe() const;

    const std::vector<std::filesystem::path> m_pipes;
    std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_done = false;
    bool m_freed = false;
    std::thread m_thread;
};

}  // namespace support
