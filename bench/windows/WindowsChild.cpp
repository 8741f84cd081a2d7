/*
 * Runs a program as a child process, finds its window by process id and title, reads its memory
 * use and ends it with the object. The constructor and startBare share one way of starting: the
 * first keeps the process handles until the destructor, the second closes them at once and lets
 * the process go on by itself. Starting, waiting and reading throw std::runtime_error on failure.
 */
#include "bench/windows/WindowsChild.h"

#include <psapi.h>

#include <array>
#include <stdexcept>
#include <thread>

namespace bench {

namespace {

PROCESS_INFORMATION start(const std::wstring& program, std::wstring commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        throw std::runtime_error("cannot start a program of the benchmark");
    }
    return process;
}

struct Search {
    DWORD process;
    std::wstring_view title;
    HWND found = nullptr;
};

BOOL CALLBACK matchWindow(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<Search*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search.process || !IsWindowVisible(window)) {
        return TRUE;
    }
    // Room for 63 characters and the terminator; a longer title is compared cut short.
    std::array<wchar_t, 64> title{};
    GetWindowTextW(window, title.data(), static_cast<int>(title.size()));
    if (search.title == title.data()) {
        search.found = window;
        // FALSE ends the enumeration at the first match.
        return FALSE;
    }
    return TRUE;
}

}  // namespace

WindowsChild::WindowsChild(const std::wstring& program, const std::wstring& arguments)
    : m_process(start(program, L"\"" + program + L"\" " + arguments)) {}

WindowsChild::~WindowsChild() {
    TerminateProcess(m_process.hProcess, 0);
    // TerminateProcess returns before the process is gone; waiting keeps it from overlapping
    // whatever is measured next.
    WaitForSingleObject(m_process.hProcess, INFINITE);
    CloseHandle(m_process.hThread);
    CloseHandle(m_process.hProcess);
}

HWND WindowsChild::waitForWindow(std::wstring_view title, Clock::time_point deadline) const {
    // A deadline already past throws without a single look at the windows.
    while (Clock::now() < deadline) {
        Search search{m_process.dwProcessId, title};
        EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr) {
            return search.found;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    throw std::runtime_error("a program of the benchmark showed no window");
}

double WindowsChild::privateKiB() const {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(m_process.hProcess, &counters, sizeof counters)) {
        throw std::runtime_error("cannot read a program's memory");
    }
    // The commit charge comes in bytes, so 3145728 gives 3072.
    return static_cast<double>(counters.PagefileUsage) / 1024.0;
}

void WindowsChild::startBare(const std::wstring& program) {
    const PROCESS_INFORMATION process = start(program, L"\"" + program + L"\"");
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

}  // namespace bench
