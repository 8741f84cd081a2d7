// Whole-process figures on a real X server, each a ratio against a baseline measured in the
// same run, round by round, with the sides interleaved:
//
//   start-up  exec to the window mapped, and to the end of its first paint: the bar with
//             eight stored captions against a bare Qt Widgets window with the same nine
//             controls, and against wbar, a peer quick-launch bar, with eight icons of the
//             same names; and the bar with a group-writable record file, as a umask of 002
//             makes it, against the bar with one of mode 0644
//   launch    a click on the first slot button to the started program running, against a
//             bare posix_spawn of the same program, against a bare Xlib window that does
//             that posix_spawn on the release (the floor of a click), against a click on
//             wbar's first icon, which starts that program, and, with a group-writable
//             record file, against the bar with one of mode 0644; a bare Qt window whose
//             button does the posix_spawn is measured beside them, to show what the toolkit
//             alone costs. A click is a person's: the button is held for 50 ms, and the time
//             runs from its release.
//   memory    private dirty memory of the running, drawn window: the bar against the bare
//             Qt window and against wbar
//
//   vornic-bench-process [--repetitions N] [start-up] [launch] [memory]
#include <sys/types.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/BenchOptions.h"
#include "bench/BenchPrograms.h"
#include "bench/BenchSlots.h"
#include "bench/ChildProcess.h"
#include "bench/InterleavedRounds.h"
#include "bench/RatioSeries.h"
#include "bench/ScratchFolder.h"
#include "bench/XConnection.h"
#include "store/SlotStore.h"

namespace {

using namespace std::chrono_literals;
using bench::BenchOptions;
using bench::BenchSlots;
using bench::ChildProcess;
using bench::InterleavedRounds;
using bench::RatioSeries;
using bench::XConnection;
using Clock = std::chrono::steady_clock;
using WindowState = XConnection::WindowState;

constexpr auto patience = 20s;  // for any window or program to appear
// Pauses that keep redrawing out of the timed spans: after a window comes back from the
// taskbar with the pointer over its button, and before memory is read.
constexpr auto restoreSettle = 100ms;
constexpr auto memorySettle = 1s;
// The toolkit reads a window's state when it gets round to the window manager's notice, not
// as it was when the notice was sent. Restored sooner than that, a window would never learn
// it had been iconified, so the next launch could not iconify it again; no person is that
// quick, so the benchmark waits too.
constexpr auto iconifiedSettle = 100ms;
constexpr auto iconifyRetry = 1s;  // how long one request to iconify a window is given
// How long a person holds the mouse button down in a quick click.
constexpr auto buttonHeld = 50ms;

// Centre of the first slot button in the client area.
constexpr int slotX = 8 + 28;
constexpr int slotY = 48 + 16;

// wbar as set up here: icons of 32 pixels one pixel apart, neither zooming nor jumping
// under the pointer, single clicks, in the screen's top left corner, clear of the other
// windows. It keeps half an icon free around its icons, so the first icon's centre lies
// one icon size in from the left and three quarters of one down.
constexpr int wbarIconSize = 32;
constexpr int wbarIconX = wbarIconSize;
constexpr int wbarIconY = wbarIconSize * 3 / 4;
constexpr std::string_view wbarOptions =
    "--isize 32 --idist 1 --zoomf 1 --jumpf 0 --nanim 1 --dblclk 0 --pos top-left --noreload";
constexpr std::string_view wbarBackground = "/usr/share/pixmaps/wbar/dock.png";
constexpr std::string_view wbarIcon = "/usr/share/icons/hicolor/128x128/apps/wbar.png";
constexpr std::string_view wbarFont =
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular/10";
constexpr std::string_view wbarConfiguration = "wbar.cfg";

// A program measured here: how it is started, where, and how its window is told from the
// others.
struct Program {
    std::vector<std::string> command;
    XConnection::Owner owner;  // the pid is filled in once the program runs
    ChildProcess::Setting setting = {};
};

double milliseconds(Clock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

// wbar comes as a Debian package; the benchmark takes the one on PATH.
std::string wbarPath() {
    const char* path = std::getenv("PATH");
    std::string_view folders = path == nullptr ? "/usr/bin" : path;
    while (!folders.empty()) {
        const std::size_t end = std::min(folders.find(':'), folders.size());
        const std::filesystem::path candidate =
            std::filesystem::path(folders.substr(0, end)) / "wbar";
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
        folders.remove_prefix(std::min(end + 1, folders.size()));
    }
    throw std::runtime_error("wbar is missing: install the Debian package wbar (./dev.sh does)");
}

// wbar reads its own options from the first entry of its configuration file, and one icon
// per further entry: the same eight names as the bar's, the first starting the marker
// program as the bar's first slot does.
Program prepareWbar() {
    std::ofstream configuration{std::string(wbarConfiguration)};
    configuration << "i: " << wbarBackground << "\nc: wbar " << wbarOptions << "\nt: " << wbarFont
                  << "\n\n";
    for (const std::string_view name : BenchSlots::names) {
        const std::string_view command =
            name == BenchSlots::names.front() ? bench::programs::startedMarker : "true";
        configuration << "i: " << wbarIcon << "\nc: " << command << "\nt: " << name << "\n\n";
    }
    if (!configuration.flush()) {
        throw std::runtime_error("cannot write wbar's configuration file");
    }
    // wbar names no process on its window, only its class.
    return {{wbarPath(), "--config", std::string(wbarConfiguration)}, {-1, "wbar"}};
}

Program qtProgram(std::vector<std::string> command) { return {std::move(command), {}}; }

XConnection::MappedWindow waitForWindow(XConnection& x, const ChildProcess& child,
                                        const Program& program, Clock::time_point start) {
    XConnection::Owner owner = program.owner;
    owner.pid = child.pid();
    const auto mapped = x.waitForMappedWindow(owner, start + patience);
    if (!mapped) {
        throw std::runtime_error(program.command.front() + " showed no window");
    }
    return *mapped;
}

// From exec to the window mapped, and, where asked, to the end of its first paint.
struct StartUp {
    double mapped = 0;
    double painted = 0;
};

enum class Paint { Watched, Ignored };

StartUp timeToShown(XConnection& x, const Program& program, Paint paint) {
    x.discardEvents();
    const Clock::time_point start = Clock::now();
    const ChildProcess child(program.command, program.setting);
    const XConnection::MappedWindow mapped = waitForWindow(x, child, program, start);
    StartUp times{milliseconds(mapped.mappedAt - start)};
    if (paint == Paint::Watched) {
        const auto painted = x.waitForFirstPaint(mapped.window, start + patience);
        if (!painted) {
            throw std::runtime_error(program.command.front() + " never drew its window");
        }
        times.painted = milliseconds(*painted - start);
    }
    return times;
}

// The bar, the bare Qt window, wbar, the bar with a group-writable record file, and the bare
// Xlib window of the click floor, in that order.
struct Sides {
    Program bar;
    Program bareQt;
    Program wbar;
    Program groupBar;
    Program clickFloor;
};

std::vector<RatioSeries> startUp(XConnection& x, const BenchOptions& options, const Sides& sides) {
    const int warmups = options.warmupsFor(3);
    std::vector<double> barPaints;
    std::vector<double> barePaints;
    const auto shown = [&x](const Program& program, std::vector<double>& paints) {
        const StartUp times = timeToShown(x, program, Paint::Watched);
        paints.push_back(times.painted);
        return times.mapped;
    };
    const auto results = InterleavedRounds::measure(
        options.roundsFor(30), warmups,
        {[&] { return shown(sides.bar, barPaints); },
         [&] { return shown(sides.bareQt, barePaints); },
         [&] { return timeToShown(x, sides.wbar, Paint::Ignored).mapped; },
         [&] { return timeToShown(x, sides.groupBar, Paint::Ignored).mapped; }});
    // Each side's paints were noted in the order of the rounds, warm-up rounds first.
    barPaints.erase(barPaints.begin(), barPaints.begin() + warmups);
    barePaints.erase(barePaints.begin(), barePaints.begin() + warmups);
    return {RatioSeries::fromPairs("start-up", "ms", 1.05, results[0], results[1]),
            RatioSeries::fromPairs("start-up-paint", "ms", 1.0, barPaints, barePaints),
            RatioSeries::fromPairs("start-up-wbar", "ms", std::nullopt, results[0], results[2]),
            RatioSeries::fromPairs("start-up-0664", "ms", 1.02, results[3], results[0])};
}

double privateDirtyKiB(pid_t pid) {
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string field;
    double kib = 0;
    while (rollup >> field) {
        if (field == "Private_Dirty:" && rollup >> kib) {
            return kib;
        }
    }
    throw std::runtime_error("no Private_Dirty for process " + std::to_string(pid));
}

double settledMemory(XConnection& x, const Program& program) {
    x.discardEvents();
    const Clock::time_point start = Clock::now();
    const ChildProcess child(program.command, program.setting);
    waitForWindow(x, child, program, start);
    std::this_thread::sleep_for(memorySettle);
    return privateDirtyKiB(child.pid());
}

std::vector<RatioSeries> memory(XConnection& x, const BenchOptions& options, const Sides& sides) {
    const auto results = InterleavedRounds::measure(options.roundsFor(8), 0,
                                                    {[&] { return settledMemory(x, sides.bar); },
                                                     [&] { return settledMemory(x, sides.bareQt); },
                                                     [&] { return settledMemory(x, sides.wbar); }});
    return {RatioSeries::fromPairs("memory", "KiB", 1.2, results[0], results[1]),
            RatioSeries::fromPairs("memory-wbar", "KiB", std::nullopt, results[0], results[2])};
}

// When the marker program says it started, waiting for its note in the folder it runs in.
Clock::time_point waitForMarker(Clock::time_point since, const std::filesystem::path& folder = {}) {
    const std::filesystem::path note = folder / "started.ns";
    while (Clock::now() < since + patience) {
        std::ifstream in(note);
        long long nanoseconds = 0;
        if (in >> nanoseconds) {
            in.close();
            std::filesystem::remove(note);
            return Clock::time_point(std::chrono::nanoseconds(nanoseconds));
        }
        std::this_thread::sleep_for(100us);
    }
    throw std::runtime_error("the marker program did not start");
}

double spawnBare() {
    const Clock::time_point start = Clock::now();
    ChildProcess marker({std::string(bench::programs::startedMarker)});
    const Clock::time_point started = waitForMarker(start);
    marker.wait();
    return milliseconds(started - start);
}

enum class AfterLaunch { Minimizes, StaysShown };

// A running window whose first button starts the marker program. A window that minimizes
// itself after a launch waits iconified between launches and is brought back for each, as
// from a taskbar, so that only the window measured is on the screen. One that stays shown,
// as wbar does, is clicked where it stands.
class ClickLauncher {
public:
    ClickLauncher(XConnection& x, const Program& program, AfterLaunch after, int clickX, int clickY)
        : m_x(x),
          m_name(program.command.front()),
          m_process(program.command, program.setting),
          m_folder(program.setting.folder),
          m_after(after),
          m_clickX(clickX),
          m_clickY(clickY) {
        m_window = waitForWindow(x, m_process, program, Clock::now()).window;
        if (m_after == AfterLaunch::Minimizes) {
            waitFor(WindowState::Normal);
            iconifyForGood();
        }
    }

    double clickToStart() {
        if (m_after == AfterLaunch::Minimizes) {
            m_x.activate(m_window);
            waitFor(WindowState::Normal);
        }
        m_x.movePointer(m_window, m_clickX, m_clickY);
        std::this_thread::sleep_for(restoreSettle);
        m_x.press();
        std::this_thread::sleep_for(buttonHeld);
        const Clock::time_point start = Clock::now();
        m_x.release();
        const Clock::time_point started = waitForMarker(start, m_folder);
        if (m_after == AfterLaunch::Minimizes) {
            waitFor(WindowState::Iconic);
            std::this_thread::sleep_for(iconifiedSettle);
        } else {
            std::this_thread::sleep_for(restoreSettle);  // its redraw after the click
        }
        return milliseconds(started - start);
    }

private:
    // A window that has only just been mapped may still have its own request to be activated
    // on the way, which the window manager carries out after ours and so brings it back; the
    // request is made again until it holds.
    void iconifyForGood() {
        const Clock::time_point deadline = Clock::now() + patience;
        while (Clock::now() < deadline) {
            m_x.iconify(m_window);
            if (m_x.waitForState(m_window, WindowState::Iconic, Clock::now() + iconifyRetry)) {
                std::this_thread::sleep_for(iconifiedSettle);
                if (m_x.state(m_window) == WindowState::Iconic) {
                    return;
                }
            }
        }
        throw std::runtime_error(m_name + ": its window could not be iconified");
    }

    void waitFor(WindowState state) {
        if (!m_x.waitForState(m_window, state, Clock::now() + patience)) {
            throw std::runtime_error(m_name + (state == WindowState::Iconic
                                                   ? ": its window was not iconified after a launch"
                                                   : ": its window did not come back to normal"));
        }
    }

    XConnection& m_x;
    std::string m_name;
    ChildProcess m_process;
    std::filesystem::path m_folder;  // where the program, and so the marker, runs
    AfterLaunch m_after;
    int m_clickX;
    int m_clickY;
    XConnection::WindowId m_window = 0;
};

std::vector<RatioSeries> launch(XConnection& x, const BenchOptions& options, const Sides& sides) {
    ClickLauncher bar(x, sides.bar, AfterLaunch::Minimizes, slotX, slotY);
    Program bareQt = sides.bareQt;
    bareQt.command.insert(bareQt.command.end(),
                          {"--launch", std::string(bench::programs::startedMarker)});
    ClickLauncher qt(x, bareQt, AfterLaunch::Minimizes, slotX, slotY);
    ClickLauncher wbar(x, sides.wbar, AfterLaunch::StaysShown, wbarIconX, wbarIconY);
    ClickLauncher floor(x, sides.clickFloor, AfterLaunch::Minimizes, slotX, slotY);
    ClickLauncher groupBar(x, sides.groupBar, AfterLaunch::Minimizes, slotX, slotY);
    const auto results = InterleavedRounds::measure(
        options.roundsFor(30), options.warmupsFor(3),
        {[&bar] { return bar.clickToStart(); }, [&qt] { return qt.clickToStart(); },
         [&wbar] { return wbar.clickToStart(); }, spawnBare,
         [&floor] { return floor.clickToStart(); },
         [&groupBar] { return groupBar.clickToStart(); }});
    return {RatioSeries::fromPairs("launch", "ms", 1.5, results[0], results[3]),
            RatioSeries::fromPairs("qt-launch", "ms", std::nullopt, results[1], results[3]),
            RatioSeries::fromPairs("launch-floor", "ms", 1.1, results[0], results[4]),
            RatioSeries::fromPairs("launch-wbar", "ms", 1.0, results[0], results[2]),
            RatioSeries::fromPairs("launch-0664", "ms", 1.02, results[5], results[0])};
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const auto options = BenchOptions::parse(argc, argv, "vornic-bench-process");
        // The windows meet the X server directly, at the scale their geometry is given in.
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        for (const char* scaling : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                                    "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_FONT_DPI"}) {
            unsetenv(scaling);
        }
        const bench::ScratchFolder scratch;
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(scratch.path());
        BenchSlots::writeRecordFile(bench::programs::startedMarker);
        // The same record file, writable by the user's own group, as a umask of 002 leaves
        // the files a user makes.
        const std::filesystem::path groupFolder = scratch.path() / "group-writable";
        std::filesystem::create_directory(groupFolder);
        std::filesystem::copy_file(store::SlotStore::defaultFileName,
                                   groupFolder / store::SlotStore::defaultFileName);
        std::filesystem::permissions(groupFolder / store::SlotStore::defaultFileName,
                                     std::filesystem::perms::group_write,
                                     std::filesystem::perm_options::add);
        Program groupBar = qtProgram({std::string(bench::programs::bar)});
        groupBar.setting = {groupFolder, 002};
        const Sides sides{qtProgram({std::string(bench::programs::bar)}),
                          qtProgram({std::string(bench::programs::bareWindow)}), prepareWbar(),
                          std::move(groupBar),
                          qtProgram({std::string(bench::programs::clickFloor),
                                     std::string(bench::programs::startedMarker)})};
        XConnection x;

        std::vector<RatioSeries> figures;
        const auto add = [&figures](std::vector<RatioSeries> more) {
            std::ranges::move(more, std::back_inserter(figures));
        };
        if (options.wants("start-up")) {
            add(startUp(x, options, sides));
        }
        if (options.wants("launch")) {
            add(launch(x, options, sides));
        }
        if (options.wants("memory")) {
            add(memory(x, options, sides));
        }
        std::filesystem::current_path(previous);
        std::cout << "Each ratio is bar / baseline within one round; the -wbar rows take wbar as "
                     "the baseline, launch-floor a bare Xlib window's click, and the -0664 rows "
                     "the bar with a record file of mode 0644; qt-launch is a bare Qt button's "
                     "launch / posix_spawn.\n";
        RatioSeries::print(std::cout, figures);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "vornic-bench-process: " << error.what() << '\n';
        return 1;
    }
}
