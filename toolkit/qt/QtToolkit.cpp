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
#include "toolkit/qt/QtFontConfigWarmUp.h"
#include "toolkit/qt/QtInputWakeUp.h"
#include "toolkit/qt/QtLaunchFeedback.h"
#include "toolkit/qt/QtPlatformChoice.h"
#include "toolkit/qt/QtQuitSignals.h"
#include "toolkit/qt/QtStartMessages.h"
#include "toolkit/qt/QtWindow.h"

namespace toolkit::qt {

namespace {

QIcon programIcon(const ProductIdentity& identity) {
    QIcon icon;
    for (const char* const* picture : identity.icons) {
        icon.addPixmap(QPixmap(picture));
    }
    return icon;
}

// The platform is picked up while the application object is being made.
std::unique_ptr<QApplication> makeApplication(int& argc, char** argv,
                                              std::string_view programName) {
    const QtPlatformChoice platform(programName);
    const QtStartMessages messages(platform.failureLine());
    return std::make_unique<QApplication>(argc, argv);
}

}  // namespace

QtToolkit::QtToolkit(int argc, char** argv, const ProductIdentity& identity)
    : m_identity(identity),
      m_programName(argc > 0 && argv[0] != nullptr ? argv[0] : std::string(identity.name)),
      m_arguments{m_programName.data(), nullptr},
      m_application(makeApplication(m_argumentCount, m_arguments.data(), identity.name)),
      m_quitSignals(std::make_unique<QtQuitSignals>()),
      m_launchFeedback(std::make_unique<QtLaunchFeedback>(identity.name)),
      m_fontConfig(std::make_unique<QtFontConfigWarmUp>()),
      m_inputWakeUp(std::make_unique<QtInputWakeUp>()) {
    const QString name = QString::fromUtf8(identity.name);
    QApplication::setApplicationName(name);
    QApplication::setDesktopFileName(name);
    QApplication::setFont(QtConversions::defaultFont());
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

// The icon goes to the windows once the first one is on its way to the screen, so that reading
// its pictures and handing them to the window manager are not in the way: the window manager
// maps the window with Qt's stand-in icon and swaps the program's in a moment later. The first
// thing the event loop does is draw the window, which needs the fonts: it waits for the
// configuration being read rather than read a second one beside it.
int QtToolkit::run() {
    QApplication::setWindowIcon(programIcon(m_identity));
    m_fontConfig->wait();
    return QApplication::exec();
}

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
