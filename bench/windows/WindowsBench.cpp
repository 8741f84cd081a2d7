// Whole-process figures of the Windows build under Wine, each a ratio against a baseline
// measured in the same run, round by round:
//
//   start-up  start to the window shown: the bar with eight stored captions against a bare
//             Win32 window with the same nine controls, built with the same toolchain
//   launch    a click on slot button 1 to the started program running, against a bare
//             CreateProcessW of the same program; the bare window's button that does that
//             CreateProcessW is measured beside it, to show what a window alone costs
//   memory    the commit charge of the running, drawn window: the bar against the bare one
//
//   vornic-bench-windows [--repetitions N] [start-up] [launch] [memory]
#include <windows.h>

#include <charconv>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/RatioSeries.h"
#include "bench/windows/WindowsChild.h"
#include "store/SlotNumber.h"
#include "store/SlotStore.h"

namespace {

using namespace std::chrono_literals;
using bench::RatioSeries;
using bench::WindowsChild;
using Clock = std::chrono::steady_clock;
using Measurement = std::function<double()>;
namespace fs = std::filesystem;

constexpr auto patience = 20s;  // for any window or program to appear
// Pauses outside the timed spans, as in the Linux figures: after a window comes back with
// the pointer over its button, after it is iconified, and before memory is read.
constexpr auto restoreSettle = 100ms;
constexpr auto iconifiedSettle = 100ms;
constexpr auto memorySettle = 1s;
constexpr std::wstring_view title = L"Vornic Bar ";
constexpr POINT slotButton{8 + 28, 48 + 16};  // the first slot button's centre
const fs::path marker = L"started.mark";

constexpr std::array<std::string_view, 8> names = {
    "Editor", "Terminal", "Mail", "Fourteen chars", "A name of 20 chars..",
    "Calc",   "Files",    "Notes"};

struct Programs {
    std::wstring bar;
    std::wstring bareWindow;
    std::wstring startedMarker;
};

// Beside this program: the marker, and in shipped/ the bar and the bare window stripped, as
// users get them.
Programs programs() {
    std::wstring self(32768, L'\0');
    self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    const fs::path here = fs::path(self).parent_path();
    return {(here / L"shipped" / L"vornic-bar.exe").wstring(),
            (here / L"shipped" / L"bench-bare-window.exe").wstring(),
            (here / L"bench-started-marker.exe").wstring()};
}

struct Options {
    std::optional<int> repetitions;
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
                "usage: vornic-bench-windows [--repetitions N] [start-up] [launch] [memory]");
        }
    }
    return options;
}

double milliseconds(Clock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

// The bar finds its record file in the current folder: eight names, and slot 1 starts the
// marker program.
void prepareRecordFile(const Programs& started) {
    const store::SlotStore store;
    for (const store::SlotNumber slot : store::SlotNumber::all()) {
        if (!store.writeName(slot, names[slot.index()])) {
            throw std::runtime_error("cannot write the record file");
        }
    }
    const std::u8string path = fs::path(started.startedMarker).u8string();
    if (!store.writePath(store::SlotNumber(1), std::string(path.begin(), path.end()))) {
        throw std::runtime_error("cannot write the record file");
    }
}

// One measurement of each side per round, the first warmups rounds thrown away, the order
// of the sides turning with every round.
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

double timeToShown(const std::wstring& program) {
    const Clock::time_point start = Clock::now();
    const WindowsChild child(program, L"");
    child.waitForWindow(title, start + patience);
    return milliseconds(Clock::now() - start);
}

RatioSeries startUp(const Programs& started, const Options& options) {
    const auto results = measureRounds(options.roundsFor(20), options.warmupsFor(2),
                                       {[&] { return timeToShown(started.bar); },
                                        [&] { return timeToShown(started.bareWindow); }});
    return ratiosOf(RatioSeries("start-up", "ms", 1.2), results[0], results[1]);
}

// The pointer is kept off the window, where the launch figure left it: a window under it
// would make its tooltips at once, which the bar does only when the pointer first comes.
double settledMemory(const std::wstring& program) {
    SetCursorPos(0, 0);
    const WindowsChild child(program, L"");
    child.waitForWindow(title, Clock::now() + patience);
    std::this_thread::sleep_for(memorySettle);
    return child.privateKiB();
}

RatioSeries memory(const Programs& started, const Options& options) {
    const auto results = measureRounds(options.roundsFor(6), 0,
                                       {[&] { return settledMemory(started.bar); },
                                        [&] { return settledMemory(started.bareWindow); }});
    return ratiosOf(RatioSeries("memory", "KiB", 1.2), results[0], results[1]);
}

// When the marker program ran: the moment its file appears.
Clock::time_point waitForMarker(Clock::time_point since) {
    std::error_code ignored;  // a file that is not there yet is what the loop waits through
    while (Clock::now() < since + patience) {
        if (fs::exists(marker, ignored)) {
            const Clock::time_point seen = Clock::now();
            // The program may hold the file open a moment longer, which keeps it from going.
            while (!fs::remove(marker, ignored) && fs::exists(marker, ignored)) {
                std::this_thread::sleep_for(100us);
            }
            return seen;
        }
        std::this_thread::sleep_for(100us);
    }
    throw std::runtime_error("the marker program did not start");
}

double createProcessBare(const Programs& started) {
    const Clock::time_point start = Clock::now();
    WindowsChild::startBare(started.startedMarker);
    return milliseconds(waitForMarker(start) - start);
}

void click() {
    std::array<INPUT, 2> presses{};
    presses[0].type = INPUT_MOUSE;
    presses[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    presses[1].type = INPUT_MOUSE;
    presses[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(static_cast<UINT>(presses.size()), presses.data(), sizeof(INPUT));
}

// A running window whose first slot button starts the marker program and then minimizes the
// window. It waits minimized between launches and is brought back for each.
class ClickLauncher {
public:
    ClickLauncher(const std::wstring& program, const std::wstring& arguments)
        : m_child(program, arguments),
          m_window(m_child.waitForWindow(title, Clock::now() + patience)) {
        ShowWindow(m_window, SW_MINIMIZE);
        waitUntil([this] { return IsIconic(m_window) != FALSE; });
        std::this_thread::sleep_for(iconifiedSettle);
    }

    double clickToStart() {
        ShowWindow(m_window, SW_RESTORE);
        SetForegroundWindow(m_window);
        waitUntil([this] { return !IsIconic(m_window) && GetForegroundWindow() == m_window; });
        POINT at = slotButton;
        ClientToScreen(m_window, &at);
        SetCursorPos(at.x, at.y);
        std::this_thread::sleep_for(restoreSettle);
        // The bar takes a second press within the double-click interval after a launch for the
        // rest of a double click, and starts nothing more.
        std::this_thread::sleep_until(m_lastClick +
                                      std::chrono::milliseconds(GetDoubleClickTime()) + 50ms);
        const Clock::time_point start = Clock::now();
        m_lastClick = start;
        click();
        const Clock::time_point started = waitForMarker(start);
        waitUntil([this] { return IsIconic(m_window) != FALSE; });
        std::this_thread::sleep_for(iconifiedSettle);
        return milliseconds(started - start);
    }

private:
    static void waitUntil(const std::function<bool()>& condition) {
        const Clock::time_point deadline = Clock::now() + patience;
        while (!condition()) {
            if (Clock::now() > deadline) {
                throw std::runtime_error("a window did not change its state after a launch");
            }
            std::this_thread::sleep_for(1ms);
        }
    }

    WindowsChild m_child;
    HWND m_window;
    Clock::time_point m_lastClick;
};

std::vector<RatioSeries> launch(const Programs& started, const Options& options) {
    ClickLauncher bar(started.bar, L"");
    ClickLauncher bare(started.bareWindow, L"--launch \"" + started.startedMarker + L"\"");
    const auto results = measureRounds(
        options.roundsFor(20), options.warmupsFor(2),
        {[&bar] { return bar.clickToStart(); }, [&bare] { return bare.clickToStart(); },
         [&started] { return createProcessBare(started); }});
    return {ratiosOf(RatioSeries("launch", "ms", 1.5), results[0], results[2]),
            ratiosOf(RatioSeries("w32-launch", "ms", std::nullopt), results[1], results[2])};
}

// A folder of the benchmark's own, removed with everything in it at the end.
class ScratchFolder {
public:
    ScratchFolder()
        : m_path(fs::temp_directory_path() /
                 (L"vornic-bench-" + std::to_wstring(GetCurrentProcessId()))) {
        fs::create_directories(m_path);
    }
    ~ScratchFolder() {
        std::error_code ignored;  // a folder left behind harms nothing
        fs::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options options = parse(argc, argv);
        const Programs started = programs();
        const ScratchFolder scratch;
        const fs::path previous = fs::current_path();
        fs::current_path(scratch.path());
        prepareRecordFile(started);

        std::vector<RatioSeries> figures;
        if (options.wants("start-up")) {
            figures.push_back(startUp(started, options));
        }
        if (options.wants("launch")) {
            for (RatioSeries& series : launch(started, options)) {
                figures.push_back(std::move(series));
            }
        }
        if (options.wants("memory")) {
            figures.push_back(memory(started, options));
        }
        fs::current_path(previous);
        std::cout << "Under Wine. Each ratio is bar / baseline within one round; w32-launch is a "
                     "bare Win32 button's launch / CreateProcessW.\n";
        RatioSeries::print(std::cout, figures);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "vornic-bench-windows: " << error.what() << '\n';
        return 1;
    }
}
