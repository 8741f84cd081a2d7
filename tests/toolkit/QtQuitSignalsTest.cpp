#include <spawn.h>
#include <sys/wait.h>

#include <QCoreApplication>
#include <QTimer>

#include <csignal>
#include <filesystem>
#include <string>

#include "tests/support/GuiTest.h"
#include "toolkit/WindowToolkit.h"

namespace {

using QtQuitSignalsTest = support::GuiTest;

// Each signal ends the event loop only once the handler it arrived in is done, and the loop
// reports it as a shell reports a process that a signal ended.
TEST_F(QtQuitSignalsTest, EachEndingSignalEndsTheEventLoopAfterTheHandlerAtWork) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        bool handlerDone = false;
        QTimer::singleShot(0, [&handlerDone, signal] {
            std::raise(signal);
            handlerDone = true;
        });
        QTimer guard;  // the signal ended nothing
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
        guard.start(10000);
        EXPECT_EQ(toolkit().run(), 128 + signal) << signal;
        EXPECT_TRUE(handlerDone) << signal;
    }
}

// A burst of signals goes on while the program winds down: the first one sets the status, and
// those after it never end the program by the signal itself.
TEST(QtQuitSignalsBurstTest, SignalsAfterTheFirstLeaveTheStatusThatItGave) {
    const std::string probe =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "quit-signals-probe")
            .string();
    char* const arguments[] = {const_cast<char*>(probe.c_str()), nullptr};
    // The program's process settings leave children to the system; this one's status is kept.
    struct sigaction kept {};
    struct sigaction previous {};
    ::sigaction(SIGCHLD, &kept, &previous);
    pid_t child = 0;
    int status = 0;
    const bool spawned =
        ::posix_spawn(&child, probe.c_str(), nullptr, nullptr, arguments, environ) == 0;
    const bool waited = spawned && ::waitpid(child, &status, 0) == child;
    ::sigaction(SIGCHLD, &previous, nullptr);
    ASSERT_TRUE(spawned);
    ASSERT_TRUE(waited);
    EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGHUP);
}

}  // namespace
