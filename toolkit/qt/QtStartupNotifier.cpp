#include "toolkit/qt/QtStartupNotifier.h"

#include <QSocketNotifier>
#include <QTimer>

#include <xcb/xcb.h>

#include <cerrno>
#include <cstdlib>

#include "toolkit/qt/QtStartupLibrary.h"

namespace toolkit::qt {

namespace {

// xcb reports a failed request as an event, which is read and dropped like the others, so
// the library's error traps have nothing to do.
void ignoreErrors(SnDisplay* /*display*/, xcb_connection_t* /*connection*/) {}

// xcb's events and replies are the caller's to free.
struct Free {
    void operator()(void* memory) const { std::free(memory); }
};
using Event = std::unique_ptr<xcb_generic_event_t, Free>;

}  // namespace

void QtStartupNotifier::ConnectionClose::operator()(xcb_connection_t* connection) const {
    xcb_disconnect(connection);
}

void QtStartupNotifier::DisplayUnref::operator()(SnDisplay* display) const {
    QtStartupLibrary::loaded()->displayUnref(display);
}

void QtStartupNotifier::MonitorUnref::operator()(SnMonitorContext* context) const {
    QtStartupLibrary::loaded()->monitorContextUnref(context);
}

void QtStartupNotifier::LauncherUnref::operator()(SnLauncherContext* context) const {
    QtStartupLibrary::loaded()->launcherContextUnref(context);
}

std::expected<std::unique_ptr<QtStartupNotifier>, int> QtStartupNotifier::connect(
    std::string_view launcherName, std::chrono::milliseconds claimTimeout) {
    const QtStartupLibrary* library = QtStartupLibrary::loaded();
    if (library == nullptr) {
        return std::unexpected(libraryMissing);
    }
    int screen = 0;
    Connection connection(xcb_connect(nullptr, &screen));
    // xcb hands out a connection object even when it fails, for its error.
    if (const int error = xcb_connection_has_error(connection.get()); error != 0) {
        return std::unexpected(error);
    }
    return std::unique_ptr<QtStartupNotifier>(
        new QtStartupNotifier(*library, std::move(connection), screen, launcherName, claimTimeout));
}

QtStartupNotifier::QtStartupNotifier(const QtStartupLibrary& sn, Connection connection, int screen,
                                     std::string_view launcherName,
                                     std::chrono::milliseconds claimTimeout)
    : m_sn(sn),
      m_connection(std::move(connection)),
      m_screen(screen),
      m_launcherName(launcherName),
      m_claimTimeout(claimTimeout),
      m_display(m_sn.xcbDisplayNew(m_connection.get(), ignoreErrors, ignoreErrors)),
      m_monitor(m_sn.monitorContextNew(m_display.get(), m_screen, &QtStartupNotifier::monitorEvent,
                                       this, nullptr)),
      m_incoming(std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection.get()),
                                                   QSocketNotifier::Read)) {
    // The messages go to the root window with this mask, and a claim is one of them.
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection.get()));
    for (int skipped = 0; skipped < m_screen && screens.rem > 0; ++skipped) {
        xcb_screen_next(&screens);
    }
    if (screens.rem > 0) {
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(m_connection.get(), screens.data->root, XCB_CW_EVENT_MASK,
                                     &mask);
    }
    QObject::connect(m_incoming.get(), &QSocketNotifier::activated, m_incoming.get(),
                     [this] { processEvents(); });
    flush();
}

QtStartupNotifier::~QtStartupNotifier() {
    // Claims that reached the X server before now are taken in first, so that a sequence that
    // a program has claimed is not ended a second time.
    waitForServer();
    processEvents();
    for (const auto& [id, launcher] : m_sequences) {
        m_sn.launcherContextComplete(launcher.get());
    }
    m_sequences.clear();
    // The X server may drop requests it has not yet carried out when a client hangs up, so
    // the last endings are waited for.
    waitForServer();
}

std::string QtStartupNotifier::begin(std::string_view name, std::string_view binary,
                                     std::uint32_t time) {
    Launcher launcher(m_sn.launcherContextNew(m_display.get(), m_screen));
    m_sn.launcherContextSetName(launcher.get(), std::string(name).c_str());
    m_sn.launcherContextSetBinaryName(launcher.get(), std::string(binary).c_str());
    m_sn.launcherContextInitiate(launcher.get(), m_launcherName.c_str(),
                                 std::string(binary).c_str(), time);
    std::string id = m_sn.launcherContextGetStartupId(launcher.get());
    // Out before the program starts: its claim comes over a connection it has yet to open.
    flush();
    m_sequences.insert_or_assign(id, std::move(launcher));
    return id;
}

void QtStartupNotifier::started(std::string_view id) {
    QTimer::singleShot(m_claimTimeout, &m_timeouts, [this, id = std::string(id)] { end(id); });
}

void QtStartupNotifier::end(std::string_view id) {
    const auto found = m_sequences.find(id);
    if (found == m_sequences.end()) {
        return;  // claimed already
    }
    m_sn.launcherContextComplete(found->second.get());
    m_sequences.erase(found);
    flush();
}

void QtStartupNotifier::monitorEvent(SnMonitorEvent* event, void* notifier) {
    auto* self = static_cast<QtStartupNotifier*>(notifier);
    const QtStartupLibrary& sn = self->m_sn;
    const SnMonitorEventType type = sn.monitorEventGetType(event);
    if (type == SN_MONITOR_EVENT_COMPLETED || type == SN_MONITOR_EVENT_CANCELED) {
        self->claimed(sn.startupSequenceGetId(sn.monitorEventGetStartupSequence(event)));
    }
}

// Our own endings come back here too, after their sequence is gone.
void QtStartupNotifier::claimed(const char* id) {
    if (id == nullptr) {
        return;
    }
    if (const auto found = m_sequences.find(std::string_view(id)); found != m_sequences.end()) {
        m_sequences.erase(found);
    }
}

void QtStartupNotifier::processEvents() {
    while (const Event event{xcb_poll_for_event(m_connection.get())}) {
        m_sn.xcbDisplayProcessEvent(m_display.get(), event.get());
    }
}

void QtStartupNotifier::waitForServer() {
    const std::unique_ptr<xcb_get_input_focus_reply_t, Free> reply(xcb_get_input_focus_reply(
        m_connection.get(), xcb_get_input_focus(m_connection.get()), nullptr));
}

// The library may have read events while it waited for a reply; those are handled here, as
// the socket no longer shows them.
void QtStartupNotifier::flush() {
    xcb_flush(m_connection.get());
    while (const Event event{xcb_poll_for_queued_event(m_connection.get())}) {
        m_sn.xcbDisplayProcessEvent(m_display.get(), event.get());
    }
}

}  // namespace toolkit::qt
