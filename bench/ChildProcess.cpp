/*
 * Spawns a program and holds its pid until it is reaped; after that m_pid is -1, which makes a
 * further stop or wait do nothing.
 */
#include "bench/ChildProcess.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <system_error>

extern char** environ;

namespace bench {

ChildProcess::ChildProcess(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    // No PATH search takes place, so the first argument must be the program's path; failure comes
    // back as the result, not through errno.
    const int result = posix_spawn(&m_pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (result != 0) {
        throw std::system_error(result, std::generic_category(), "cannot start " + arguments[0]);
    }
}

ChildProcess::~ChildProcess() { stop(); }

void ChildProcess::stop() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        wait();
    }
}

int ChildProcess::wait() {
    int status = 0;
    if (m_pid > 0) {
        while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_pid = -1;
    }
    // A repeated call returns 0, which looks like a normal exit.
    return status;
}

}  // namespace bench
