#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// A program the benchmark started, in the benchmark's environment and current directory or
// one of its own. It is ended, if it still runs, and waited for when the object goes.
class ChildProcess {
public:
    struct Setting {
        std::filesystem::path folder = {};              // empty: the benchmark's current directory
        std::optional<mode_t> fileMask = std::nullopt;  // the umask; none: the benchmark's
    };

    // Throws std::system_error when the program cannot be started.
    explicit ChildProcess(const std::vector<std::string>& arguments);
    ChildProcess(const std::vector<std::string>& arguments, const Setting& setting);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return m_pid; }
    // Asks the program to end and waits for it.
    void stop();
    // Waits for the program to end by itself; returns its wait status.
    int wait();

private:
    pid_t m_pid = -1;
};

}  // namespace bench
