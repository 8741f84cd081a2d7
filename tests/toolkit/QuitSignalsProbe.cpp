// quit-signals-probe
//   Runs the Qt toolkit's event loop, on Qt's offscreen platform, until a SIGHUP ends it. It
//   then sends itself more, as the rest of a burst would come, while the toolkit goes and
//   after it went, and exits with the status that the event loop gave.
#include <QTimer>

#include <csignal>

#include "app/Product.h"
#include "toolkit/qt/QtToolkit.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int status = 0;
    {
        toolkit::qt::QtToolkit toolkit(argc, argv, app::Product::identity());
        QTimer::singleShot(0, [] { std::raise(SIGHUP); });
        status = toolkit.run();
        std::raise(SIGHUP);
    }
    std::raise(SIGHUP);
    std::raise(SIGTERM);
    return status;
}
