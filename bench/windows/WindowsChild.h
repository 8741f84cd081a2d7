#pragma once

#include <windows.h>

#include <chrono>
#include <string>
#include <string_view>

namespace bench {

// A Windows program the benchmark started, ended when the object goes.
class WindowsChild {
public:
    using Clock = std::chrono::steady_clock;

    WindowsChild(const std::wstring& program, const std::wstring& arguments);
    ~WindowsChild();
    WindowsChild(const WindowsChild&) = delete;
    WindowsChild& operator=(const WindowsChild&) = delete;

    // Its shown top-level window of that title, as soon as there is one.
    HWND waitForWindow(std::wstring_view title, Clock::time_point deadline) const;
    // Its commit charge, the memory that is its own alone, in KiB.
    double privateKiB() const;

    // Starts the program with a bare CreateProcessW and waits for nothing.
    static void startBare(const std::wstring& program);

private:
    PROCESS_INFORMATION m_process{};
};

}  // namespace bench
