/*
 * Brings Qt up in a fixed order, then hands out the windows, file watchers and launch feedback
 * that depend on it. The platform choice and the message holder live only while the application
 * object is being made; signal handling and launch feedback follow, since both need that object.
 * run() blocks in the event loop and returns the status it was ended with: 0 after quit(), 143
 * after SIGTERM (128 + 15).
 */
#include "toolkit/qt/QtToolkit.h"

#include <QAccessible>
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QStyleHints>

#include "toolkit/ControlDesign.h"
#include "toolkit/qt/QtCommandButtonAccessible.h"
#include "toolkit/qt/QtConversions.h"
#include "toolkit/qt/QtFileWatcher.h"
#include "toolkit/qt/QtLaunchFeedback.h"
#include "toolkit/qt/QtPlatformChoice.h"
#include "toolkit/qt/QtQuitSignals.h"
#include "toolkit/qt/QtStartMessages.h"
#include "toolkit/qt/QtWindow.h"

namespace toolkit::qt {

namespace {

#include "resources/vornic-bar-16.xpm"
#include "resources/vornic-bar-32.xpm"

QIcon programIcon() {
    QIcon icon;
    icon.addPixmap(QPixmap(vornic_bar_32));
    icon.addPixmap(QPixmap(vornic_bar_16));
    return icon;
}

constexpr const char* fallbackProgramName = "vornic-bar";

// The platform is picked up while the application object is being made.
std::unique_ptr<QApplication> makeApplication(int& argc, char** argv) {
    // These go in reverse order once the application exists: the held messages are passed on
    // first, then QT_QPA_PLATFORM is taken back.
    const QtPlatformChoice platform;
    const QtStartMessages messages(platform.failureLine());
    return std::make_unique<QApplication>(argc, argv);
}

}  // namespace

// Initialisation follows the order of declaration in the class, which matters here: m_arguments
// points into m_programName, and QApplication keeps referring to m_argumentCount and m_arguments.
QtToolkit::QtToolkit(int argc, char** argv)
    : m_programName(argc > 0 && argv[0] != nullptr ? argv[0] : fallbackProgramName),
      m_arguments{m_programName.data(), nullptr},
      m_application(makeApplication(m_argumentCount, m_arguments.data())),
      m_quitSignals(std::make_unique<QtQuitSignals>()),
      m_launchFeedback(std::make_unique<QtLaunchFeedback>()) {
    QApplication::setApplicationName(QStringLiteral("vornic-bar"));
    QApplication::setDesktopFileName(QStringLiteral("vornic-bar"));
    QApplication::setFont(QtConversions::defaultFont());
    QApplication::setWindowIcon(programIcon());
    QAccessible::installFactory(&QtWindow::accessibleInterface);
    QAccessible::installFactory(&QtCommandButtonAccessible::create);
}

QtToolkit::~QtToolkit() {
    // Done in the destructor's body, while the application object still exists; the members are
    // destroyed after it.
    QAccessible::removeFactory(&QtCommandButtonAccessible::create);
    QAccessible::removeFactory(&QtWindow::accessibleInterface);
}

std::unique_ptr<Window> QtToolkit::createWindow(const WindowDesign& window,
                                                std::span<const ControlDesign> controls) {
    return std::make_unique<QtWindow>(window, controls);
}

int QtToolkit::run() { return QApplication::exec(); }

// Ends the event loop outright: quit() would first ask every window to close, and windows
// without a border refuse.
void QtToolkit::quit() { QApplication::exit(0); }

std::chrono::milliseconds QtToolkit::doubleClickInterval() const {
    return std::chrono::milliseconds(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

LaunchFeedback& QtToolkit::launchFeedback() { return *m_launchFeedback; }

std::unique_ptr<FileWatcher> QtToolkit::watchFile(const std::filesystem::path& file) {
    return std::make_unique<QtFileWatcher>(file);
}

}  // namespace toolkit::qt
