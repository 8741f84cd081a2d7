#include <QCoreApplication>
#include <QTimer>

#include <csignal>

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

}  // namespace
