#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace toolkit {
class Window;
class WindowToolkit;
struct ControlDesign;
struct WindowDesign;
}  // namespace toolkit

namespace toolkit::win32 {
class Win32Toolkit;
}

namespace support {

// Base of the tests that drive real windows of the Win32 backend. Each test program makes
// the one toolkit a process may have, once for all its tests.
class Win32Test : public ::testing::Test {
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    static std::wstring textOf(HWND window);
    // The window's class name in lower case, as the system compares it.
    static std::wstring classOf(HWND window);

protected:
    static toolkit::WindowToolkit& toolkit();
    static std::unique_ptr<toolkit::Window> create(
        const toolkit::WindowDesign& design, std::span<const toolkit::ControlDesign> controls);
    static HWND handleOf(const toolkit::Window& window);
    // The control of that designer name, found as a screen reader or test tool would.
    static HWND control(const toolkit::Window& window, std::string_view name);
    static HWND child(HWND parent, std::string_view name);
    // The shown top-level window of that designer name that the owner owns, or null.
    static HWND owned(HWND owner, std::string_view name);
    // The shown top-level window of that designer name, whoever owns it, or null.
    static HWND shown(std::string_view name);
    // The window's rectangle in its parent's client area, or on the screen for a form.
    static RECT placeOf(HWND window);
    // Shows the window and waits until it is the active one, as after a user's click.
    static void showActive(toolkit::Window& window);
    // Handles every waiting message, as the event loop does.
    static void settle();
    // Goes on handling messages for a while, for news that the window manager sends later.
    static void settleFor(std::chrono::milliseconds time);
    // A key pressed and let go while the window has the keyboard focus.
    static void press(HWND window, WPARAM key);

private:
    static std::unique_ptr<toolkit::win32::Win32Toolkit> s_toolkit;
};

}  // namespace support
