#pragma once

#include <QObject>

#include <chrono>
#include <cstdint>
#include <expected>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class QSocketNotifier;
struct SnDisplay;
struct SnLauncherContext;
struct SnMonitorContext;
struct SnMonitorEvent;
struct xcb_connection_t;

namespace toolkit::qt {

struct QtStartupLibrary;

// Freedesktop startup notification on a connection of its own to the X server, through the
// startup-notification library. It keeps every sequence it began until the sequence ends:
// at once when it is cancelled; once started, when the program's window claims it, which
// the library reports from the messages on the root window, or when the claim timeout runs
// out. Sequences still open when it goes are ended, so no busy cursor outlives the bar.
class QtStartupNotifier final {
public:
    // The error where the startup-notification library cannot be loaded.
    static constexpr int libraryMissing = -1;

    // Connects to the X server that DISPLAY names, as Qt does; the error is xcb's, or
    // libraryMissing. Each sequence names launcherName as the program that began it.
    static std::expected<std::unique_ptr<QtStartupNotifier>, int> connect(
        std::string_view launcherName, std::chrono::milliseconds claimTimeout);
    ~QtStartupNotifier();
    QtStartupNotifier(const QtStartupNotifier&) = delete;
    QtStartupNotifier& operator=(const QtStartupNotifier&) = delete;

    // Begins a sequence and returns its ID. time is the X server time of the input that
    // asked for the start.
    std::string begin(std::string_view name, std::string_view binary, std::uint32_t time);
    // The program runs: its window may claim the sequence until the timeout.
    void started(std::string_view id);
    // Ends a sequence now, whether it was started or not.
    void end(std::string_view id);

private:
    struct ConnectionClose {
        void operator()(xcb_connection_t* connection) const;
    };
    struct DisplayUnref {
        void operator()(SnDisplay* display) const;
    };
    struct MonitorUnref {
        void operator()(SnMonitorContext* context) const;
    };
    struct LauncherUnref {
        void operator()(SnLauncherContext* context) const;
    };
    using Connection = std::unique_ptr<xcb_connection_t, ConnectionClose>;
    using Launcher = std::unique_ptr<SnLauncherContext, LauncherUnref>;

    QtStartupNotifier(const QtStartupLibrary& sn, Connection connection, int screen,
                      std::string_view launcherName, std::chrono::milliseconds claimTimeout);
    static void monitorEvent(SnMonitorEvent* event, void* notifier);
    void claimed(const char* id);
    void processEvents();
    void flush();
    // A round trip to the X server: every event it sent before has come in when it returns.
    void waitForServer();

    const QtStartupLibrary& m_sn;
    Connection m_connection;
    const int m_screen;
    const std::string m_launcherName;
    const std::chrono::milliseconds m_claimTimeout;
    std::unique_ptr<SnDisplay, DisplayUnref> m_display;
    std::unique_ptr<SnMonitorContext, MonitorUnref> m_monitor;
    std::unique_ptr<QSocketNotifier> m_incoming;
    std::map<std::string, Launcher, std::less<>> m_sequences;
    // The claim timeouts' context: they go with it.
    QObject m_timeouts;
};

}  // namespace toolkit::qt
