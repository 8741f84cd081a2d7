/*
 * Starts a program with posix_spawn and owns its process id until it has been waited for. A
 * positive id means there is still a child to reap; stopping and destruction both go through the
 * same wait, which clears it.
 */
#include "bench/ChildProcess.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <system_error>

extern char** environ;

namespace bench {

ChildProcess::ChildProcess(const std::vector<std::string>& arguments)
    : ChildProcess(arguments, Setting{}) {}

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const Setting& setting) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    // posix_spawn finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!setting.folder.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, setting.folder.c_str());
    }
    // The child takes the mask it is started with; the benchmark runs on one thread.
    const mode_t previousMask = umask(setting.fileMask.value_or(0));
    // umask can only be read by setting it, so without a mask of its own the child gets the old
    // one put back before the spawn.
    if (!setting.fileMask) {
        umask(previousMask);
    }
    const int result = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
    umask(previousMask);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number instead of setting errno.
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
        // Clearing the id keeps a later stop() from signalling a process that has since been given
        // the same number; a second wait() returns 0.
        m_pid = -1;
    }
    return status;
}

}  // namespace bench
