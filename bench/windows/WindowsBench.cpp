// Whole-process figures of the Windows build under Wine, each a ratio against a baseline
// measured in the same run, round by round:
//
//   start-up  start to the window shown: the bar with eight stored captions against a bare
//             Win32 window with the same nine controls, built with the same toolchain
//   launch    a click on slot button 1 to the started program running, against a bare
//             CreateProcessW of the same program, and against the bare window's button that
//             does that CreateProcessW, which is also set against the bare CreateProcessW to
//             show what a window alone costs
//   memory    the commit charge of the running, drawn window: the bar against the bare one
//   applications
//             the picker's file list showing the Applications place, with 2,000 Start-menu
//             shortcuts, until it is drawn, against a bare recursive FindFirstFileW of the
//             same Start menus
//
//   vornic-bench-windows [--repetitions N] [start-up] [launch] [memory] [applications]
#include <windows.h>

#include <objbase.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/Product.h"
#include "bench/BenchOptions.h"
#include "bench/BenchSlots.h"
#include "bench/InterleavedRounds.h"
#include "bench/RatioSeries.h"
#include "bench/ScratchFolder.h"
#include "bench/windows/StartMenuShortcuts.h"
#include "bench/windows/WindowsChild.h"
#include "platform/PathText.h"
#include "toolkit/ApplicationsPlace.h"
#include "toolkit/ControlDesign.h"
#include "toolkit/FileList.h"
#include "toolkit/Window.h"
#include "toolkit/WindowDesign.h"
#include "toolkit/win32/Win32Toolkit.h"
#include "toolkit/win32/Win32Window.h"

namespace {

using namespace std::chrono_literals;
using bench::BenchOptions;
using bench::BenchSlots;
using bench::InterleavedRounds;
using bench::RatioSeries;
using bench::WindowsChild;
using Clock = std::chrono::steady_clock;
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

double milliseconds(Clock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

double timeToShown(const std::wstring& program) {
    const Clock::time_point start = Clock::now();
    const WindowsChild child(program, L"");
    child.waitForWindow(title, start + patience);
    return milliseconds(Clock::now() - start);
}

RatioSeries startUp(const Programs& started, const BenchOptions& options) {
    const auto results =
        InterleavedRounds::measure(options.roundsFor(20), options.warmupsFor(2),
                                   {[&] { return timeToShown(started.bar); },
                                    [&] { return timeToShown(started.bareWindow); }});
    return RatioSeries::fromPairs("start-up", "ms", 1.1, results[0], results[1]);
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

RatioSeries memory(const Programs& started, const BenchOptions& options) {
    const auto results =
        InterleavedRounds::measure(options.roundsFor(6), 0,
                                   {[&] { return settledMemory(started.bar); },
                                    [&] { return settledMemory(started.bareWindow); }});
    return RatioSeries::fromPairs("memory", "KiB", 1.1, results[0], results[1]);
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

std::vector<RatioSeries> launch(const Programs& started, const BenchOptions& options) {
    ClickLauncher bar(started.bar, L"");
    ClickLauncher bare(started.bareWindow, L"--launch \"" + started.startedMarker + L"\"");
    const auto results = InterleavedRounds::measure(
        options.roundsFor(20), options.warmupsFor(2),
        {[&bar] { return bar.clickToStart(); }, [&bare] { return bare.clickToStart(); },
         [&started] { return createProcessBare(started); }});
    return {RatioSeries::fromPairs("launch", "ms", 1.5, results[0], results[2]),
            RatioSeries::fromPairs("w32-launch", "ms", std::nullopt, results[1], results[2]),
            RatioSeries::fromPairs("launch-button", "ms", 1.3, results[0], results[1])};
}

constexpr int startMenuShortcuts = 2'000;
constexpr int firstControlId = 1000;

// The picker's own place and size for its file list, in a window of its own.
constexpr toolkit::WindowDesign listWindow{.name = "Form2",
                                           .caption = "",
                                           .rect = {1575, 1665, 6255, 3960},
                                           .border = toolkit::Border::None,
                                           .taskbar = toolkit::TaskbarPresence::Hidden};
constexpr std::array<toolkit::ControlDesign, 1> fileListOnly{
    {{"File1", toolkit::ControlKind::FileList, {840, 1080, 2055, 1620}}}};

// Every entry below the folder, as the least that any list of the shortcuts has to read.
int findRecursively(const fs::path& folder) {
    WIN32_FIND_DATAW found{};
    const HANDLE search =
        FindFirstFileExW((folder / L"*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                         nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) {
        return 0;
    }
    int entries = 0;
    do {
        const std::wstring_view name = found.cFileName;
        if (name == L"." || name == L"..") {
            continue;
        }
        ++entries;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            entries += findRecursively(folder / found.cFileName);
        }
    } while (FindNextFileW(search, &found) != FALSE);
    FindClose(search);
    return entries;
}

void drawPending() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

RatioSeries applications(const Programs& started, const BenchOptions& options) {
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
        throw std::runtime_error("no COM for the shortcuts");
    }
    std::vector<std::vector<double>> results;
    {
        const bench::StartMenuShortcuts shortcuts(startMenuShortcuts, started.startedMarker);
        int argc = 0;
        toolkit::win32::Win32Toolkit toolkit(argc, nullptr, app::Product::identity());
        const auto window = toolkit.createWindow(listWindow, fileListOnly);
        toolkit::FileList& files = window->fileList("File1");
        const HWND shown = dynamic_cast<const toolkit::win32::Win32Window&>(*window).handle();
        window->show();
        drawPending();
        const auto place = [&] {
            files.setFolder(fs::current_path().string());
            drawPending();
            const Clock::time_point start = Clock::now();
            files.setFolder(toolkit::ApplicationsPlace::name);
            RedrawWindow(shown, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            return milliseconds(Clock::now() - start);
        };
        const auto bare = [&] {
            const Clock::time_point start = Clock::now();
            int entries = 0;
            for (const fs::path& startMenu : shortcuts.startMenus()) {
                entries += findRecursively(startMenu);
            }
            if (entries < shortcuts.shortcuts()) {
                throw std::runtime_error("the bare search missed shortcuts");
            }
            return milliseconds(Clock::now() - start);
        };
        results =
            InterleavedRounds::measure(options.roundsFor(20), options.warmupsFor(2), {place, bare});
        // The list's control is the first of its window's table.
        if (SendMessageW(GetDlgItem(shown, firstControlId), LB_GETCOUNT, 0, 0) <
            shortcuts.shortcuts()) {
            throw std::runtime_error("the file list does not show every shortcut");
        }
    }
    CoUninitialize();
    return RatioSeries::fromPairs("applications", "ms", 1.5, results[0], results[1]);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const auto options = BenchOptions::parse(argc, argv, "vornic-bench-windows");
        const Programs started = programs();
        const bench::ScratchFolder scratch;
        const fs::path previous = fs::current_path();
        fs::current_path(scratch.path());
        BenchSlots::writeRecordFile(platform::PathText::utf8(started.startedMarker));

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
        if (options.wants("applications")) {
            figures.push_back(applications(started, options));
        }
        fs::current_path(previous);
        std::cout << "Under Wine. Each ratio is bar / baseline within one round; w32-launch is a "
                     "bare Win32 button's launch / CreateProcessW, and launch-button the bar's "
                     "launch / that button's.\n";
        RatioSeries::print(std::cout, figures);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "vornic-bench-windows: " << error.what() << '\n';
        return 1;
    }
}
