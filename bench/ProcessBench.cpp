// Whole-process figures on a real X server, each a ratio against a baseline measured in the
// same run, round by round:
//
//   start-up  exec to the window mapped: the bar with eight stored captions against a bare
//             Qt Widgets window with the same nine controls
//   launch    a click on a slot button to the started program running, against a bare
//             posix_spawn of the same program; a bare Qt window whose button does that
//             posix_spawn is measured beside it, to show what the toolkit alone costs
//   memory    private dirty memory of the running, drawn window: the bar against the bare
//             Qt window
//
//   vornic-bench-process [--repetitions N] [start-up] [launch] [memory]
#include <sys/types.h>

#include <array>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/BenchPrograms.h"
#include "bench/ChildProcess.h"
#include "bench/RatioSeries.h"
#include "bench/ScratchFolder.h"
#include "bench/XConnection.h"
#include "store/SlotNumber.h"
#include "store/SlotStore.h"

namespace {

using namespace std::chrono_literals;
using bench::ChildProcess;
using bench::RatioSeries;
using bench::XConnection;
using Clock = std::chrono::steady_clock;
using WindowState = XConnection::WindowState;
using Measurement = std::function<double()>;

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

constexpr std::array<std::string_view, 8> names = {
    "Editor", "Terminal", "Mail", "Fourteen chars", "A name of 20 chars..",
    "Calc",   "Files",    "Notes"};

// Centre of the first slot button in the client area.
constexpr int slotX = 8 + 28;
constexpr int slotY = 48 + 16;

struct Options {
    std::optional<int> repetitions;  // none: each figure's own default
    std::set<std::string, std::less<>> figures;

    [[nodiscard]] int roundsFor(int usual) const { return repetitions.value_or(usual); }
    [[nodiscard]] int warmupsFor(int usual) const { return repetitions ? 0 : usual; }
    [[nodiscard]] bool wants(std::string_view figure) const {
        return figures.empty() || figures.contains(figure);
    }
};

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--repetitions" && i + 1 < argc) {
            const std::string_view count = argv[++i];
            int value = 0;
            const auto [end, error] = std::from_chars(count.begin(), count.end(), value);
            if (error != std::errc() || end != count.end() || value < 1) {
                throw std::invalid_argument("--repetitions needs a count of 1 or more");
            }
            options.repetitions = value;
        } else if (argument == "start-up" || argument == "launch" || argument == "memory") {
            options.figures.emplace(argument);
        } else {
            throw std::invalid_argument(
                "usage: vornic-bench-process [--repetitions N] [start-up] [launch] [memory]");
        }
    }
    return options;
}

double milliseconds(Clock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

// The bar finds its record file in the current directory: eight names, and slot 1 starts
// the marker program.
void prepareRecordFile() {
    const store::SlotStore store;
    for (const store::SlotNumber slot : store::SlotNumber::all()) {
        if (!store.writeName(slot, names[slot.index()])) {
            throw std::runtime_error("cannot write the record file");
        }
    }
    if (!store.writePath(store::SlotNumber(1), bench::programs::startedMarker)) {
        throw std::runtime_error("cannot write the record file");
    }
}

XConnection::MappedWindow waitForWindow(XConnection& x, const ChildProcess& child,
                                        std::string_view program, Clock::time_point start) {
    const auto mapped = x.waitForMappedWindow(child.pid(), start + patience);
    if (!mapped) {
        throw std::runtime_error(std::string(program) + " showed no window");
    }
    return *mapped;
}

// One measurement of each side per round, the first warmups rounds thrown away. The order
// of the sides turns with every round, so that no side always runs on a machine that
// another side has just warmed up.
std::vector<std::vector<double>> measureRounds(int rounds, int warmups,
                                               const std::vector<Measurement>& sides) {
    std::vector<std::vector<double>> results(sides.size());
    for (int round = -warmups; round < rounds; ++round) {
        std::vector<double> values(sides.size());
        for (std::size_t step = 0; step < sides.size(); ++step) {
            const std::size_t side =
                (static_cast<std::size_t>(round + warmups) + step) % sides.size();
            values[side] = sides[side]();
        }
        if (round >= 0) {
            for (std::size_t side = 0; side < sides.size(); ++side) {
                results[side].push_back(values[side]);
            }
        }
    }
    return results;
}

RatioSeries ratiosOf(RatioSeries series, const std::vector<double>& subjects,
                     const std::vector<double>& baselines) {
    for (std::size_t i = 0; i < subjects.size(); ++i) {
        series.add(subjects[i], baselines[i]);
    }
    return series;
}

double timeToMapped(XConnection& x, std::string_view program) {
    x.discardEvents();
    const Clock::time_point start = Clock::now();
    const ChildProcess child({std::string(program)});
    return milliseconds(waitForWindow(x, child, program, start).mappedAt - start);
}

RatioSeries startUp(XConnection& x, const Options& options) {
    const auto results =
        measureRounds(options.roundsFor(30), options.warmupsFor(3),
                      {[&x] { return timeToMapped(x, bench::programs::bar); },
                       [&x] { return timeToMapped(x, bench::programs::bareWindow); }});
    return ratiosOf(RatioSeries("start-up", "ms", 1.1), results[0], results[1]);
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

double settledMemory(XConnection& x, std::string_view program) {
    x.discardEvents();
    const Clock::time_point start = Clock::now();
    const ChildProcess child({std::string(program)});
    waitForWindow(x, child, program, start);
    std::this_thread::sleep_for(memorySettle);
    return privateDirtyKiB(child.pid());
}

RatioSeries memory(XConnection& x, const Options& options) {
    const auto results =
        measureRounds(options.roundsFor(8), 0,
                      {[&x] { return settledMemory(x, bench::programs::bar); },
                       [&x] { return settledMemory(x, bench::programs::bareWindow); }});
    return ratiosOf(RatioSeries("memory", "KiB", 1.2), results[0], results[1]);
}

// When the marker program says it started, waiting for its note.
Clock::time_point waitForMarker(Clock::time_point since) {
    const std::filesystem::path note = "started.ns";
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

// A running window whose first slot button starts the marker program and then minimizes
// the window. It waits iconified between launches and is brought back for each, as from a
// taskbar, so that only the window measured is on the screen.
class ClickLauncher {
public:
    ClickLauncher(XConnection& x, const std::vector<std::string>& command)
        : m_x(x), m_process(command) {
        m_window = waitForWindow(x, m_process, command.front(), Clock::now()).window;
        waitFor(WindowState::Normal);
        m_x.iconify(m_window);
        waitFor(WindowState::Iconic);
        std::this_thread::sleep_for(iconifiedSettle);
    }

    double clickToStart() {
        m_x.activate(m_window);
        waitFor(WindowState::Normal);
        m_x.movePointer(m_window, slotX, slotY);
        std::this_thread::sleep_for(restoreSettle);
        const Clock::time_point start = Clock::now();
        m_x.click();
        const Clock::time_point started = waitForMarker(start);
        waitFor(WindowState::Iconic);
        std::this_thread::sleep_for(iconifiedSettle);
        return milliseconds(started - start);
    }

private:
    void waitFor(WindowState state) {
        if (!m_x.waitForState(m_window, state, Clock::now() + patience)) {
            throw std::runtime_error(state == WindowState::Iconic
                                         ? "a window was not iconified after its launch"
                                         : "a window did not come back to its normal state");
        }
    }

    XConnection& m_x;
    ChildProcess m_process;
    XConnection::WindowId m_window = 0;
};

std::vector<RatioSeries> launch(XConnection& x, const Options& options) {
    ClickLauncher bar(x, {std::string(bench::programs::bar)});
    ClickLauncher bareQt(x, {std::string(bench::programs::bareWindow), "--launch",
                             std::string(bench::programs::startedMarker)});
    const auto results = measureRounds(options.roundsFor(30), options.warmupsFor(3),
                                       {[&bar] { return bar.clickToStart(); },
                                        [&bareQt] { return bareQt.clickToStart(); }, spawnBare});
    return {ratiosOf(RatioSeries("launch", "ms", 2.0), results[0], results[2]),
            ratiosOf(RatioSeries("qt-launch", "ms", std::nullopt), results[1], results[2])};
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options options = parse(argc, argv);
        // The windows meet the X server directly, at the scale their geometry is given in.
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        for (const char* scaling : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                                    "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_FONT_DPI"}) {
            unsetenv(scaling);
        }
        const bench::ScratchFolder scratch;
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(scratch.path());
        prepareRecordFile();
        XConnection x;

        std::vector<RatioSeries> figures;
        if (options.wants("start-up")) {
            figures.push_back(startUp(x, options));
        }
        if (options.wants("launch")) {
            for (RatioSeries& series : launch(x, options)) {
                figures.push_back(std::move(series));
            }
        }
        if (options.wants("memory")) {
            figures.push_back(memory(x, options));
        }
        std::filesystem::current_path(previous);
        std::cout << "Each ratio is bar / baseline within one round; qt-launch is a bare Qt "
                     "button's launch / posix_spawn.\n";
        RatioSeries::print(std::cout, figures);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "vornic-bench-process: " << error.what() << '\n';
        return 1;
    }
}
