/*
 * Drives real windows on the test's own thread through one toolkit that lives from suite set-up to
 * tear-down. Windows and controls are found by designer name, with a Search record that the
 * system's enumeration carries to a callback and back. Nothing runs a message loop in the
 * background, so posted input and window changes take effect only when settle(), or a helper that
 * calls it, is run.
 */
#include "tests/support/Win32Test.h"

#include <array>
#include <chrono>
#include <cwctype>
#include <stdexcept>
#include <thread>

#include "app/Product.h"
#include "toolkit/ControlDesign.h"
#include "toolkit/WindowDesign.h"
#include "toolkit/win32/Win32DesignName.h"
#include "toolkit/win32/Win32Toolkit.h"
#include "toolkit/win32/Win32Window.h"

namespace support {

namespace {

using toolkit::win32::Win32DesignName;
using toolkit::win32::Win32Toolkit;
using toolkit::win32::Win32Window;

// Bounds the wait in showActive(), so a window that never becomes active fails the test instead of
// hanging it.
constexpr std::chrono::seconds patience{5};

// Question and answer of one enumeration; found stays null when nothing matches, and only
// matchOwned reads the owner fields.
struct Search {
    std::string name;
    HWND found = nullptr;
    HWND owner = nullptr;
    bool anyOwner = false;
};

BOOL CALLBACK matchName(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<Search*>(parameter);
    if (Win32DesignName::of(window) == search.name) {
        search.found = window;
        // FALSE ends the enumeration, so the first match is the one kept.
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK matchOwned(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<Search*>(parameter);
    // A null owner matches windows without one, which is why ignoring the owner needs its own
    // flag.
    if ((search.anyOwner || GetWindow(window, GW_OWNER) == search.owner) &&
        IsWindowVisible(window) && Win32DesignName::of(window) == search.name) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

std::unique_ptr<Win32Toolkit> Win32Test::s_toolkit;

void Win32Test::SetUpTestSuite() {
    int argc = 0;
    s_toolkit = std::make_unique<Win32Toolkit>(argc, nullptr, app::Product::identity());
}

void Win32Test::TearDownTestSuite() { s_toolkit.reset(); }

toolkit::WindowToolkit& Win32Test::toolkit() { return *s_toolkit; }

std::unique_ptr<toolkit::Window> Win32Test::create(
    const toolkit::WindowDesign& design, std::span<const toolkit::ControlDesign> controls) {
    return s_toolkit->createWindow(design, controls);
}

HWND Win32Test::handleOf(const toolkit::Window& window) {
    // The cast throws std::bad_cast for a window of another backend.
    return dynamic_cast<const Win32Window&>(window).handle();
}

HWND Win32Test::control(const toolkit::Window& window, std::string_view name) {
    return child(handleOf(window), name);
}

HWND Win32Test::child(HWND parent, std::string_view name) {
    Search search{std::string(name)};
    // The enumeration also descends into children of children, so nested controls are found.
    EnumChildWindows(parent, matchName, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) {
        throw std::out_of_range("no control " + std::string(name));
    }
    return search.found;
}

HWND Win32Test::owned(HWND owner, std::string_view name) {
    Search search{std::string(name), nullptr, owner};
    // Sees only top-level windows that the calling thread created.
    EnumThreadWindows(GetCurrentThreadId(), matchOwned, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND Win32Test::shown(std::string_view name) {
    Search search{.name = std::string(name), .anyOwner = true};
    EnumThreadWindows(GetCurrentThreadId(), matchOwned, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring Win32Test::textOf(HWND window) {
    // One place more for the terminator, which the returned count leaves out: "OK" gets 3 places
    // and is cut back to 2.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring Win32Test::classOf(HWND window) {
    std::array<wchar_t, 64> name{};
    const int length = GetClassNameW(window, name.data(), static_cast<int>(name.size()));
    std::wstring text(name.data(), static_cast<std::size_t>(length));
    for (wchar_t& c : text) {
        c = static_cast<wchar_t>(towlower(c));
    }
    return text;
}

RECT Win32Test::placeOf(HWND window) {
    RECT place{};
    GetWindowRect(window, &place);
    // GetParent gives the owner for an owned popup, so the style decides whether the place is
    // relative to a parent.
    if (const HWND parent = GetParent(window);
        parent != nullptr && (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) != 0) {
        // The rectangle is passed as its two corner points.
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    }
    return place;
}

void Win32Test::showActive(toolkit::Window& window) {
    // Under load the X window manager can hand the focus back to the window it last
    // focused after Wine has activated ours, so the window counts as active only once it
    // has stayed so for a moment, and is shown again if it was taken away.
    constexpr auto steady = std::chrono::milliseconds(200);
    const HWND wanted = handleOf(window);
    window.show();
    const auto deadline = std::chrono::steady_clock::now() + patience;
    auto activeSince = std::chrono::steady_clock::time_point{};
    bool wasActive = false;
    while (std::chrono::steady_clock::now() < deadline) {
        settle();
        const bool active = GetActiveWindow() == wanted;
        const auto now = std::chrono::steady_clock::now();
        // Each gain of activation restarts the clock: active at 0 ms, lost at 150 and back at 180,
        // the window passes at 380 at the earliest.
        if (active && !wasActive) {
            activeSince = now;
        } else if (active && now - activeSince >= steady) {
            break;
        } else if (!active && wasActive) {
            window.show();
        }
        wasActive = active;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    settle();
    // Reached after a timeout too. A failure returns from this helper only, so the calling test
    // runs on.
    ASSERT_EQ(GetActiveWindow(), wanted) << "the window did not become active";
}

// Every message that is waiting, and the file watchers' news, as the event loop handles them,
// without waiting for more; a quit stays posted for the loop.
void Win32Test::settle() {
    // An alertable sleep of no length runs the calls queued to this thread, which taking messages
    // does not do.
    SleepEx(0, TRUE);
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // PM_REMOVE has taken the quit out, so it is posted again; returning at once keeps
            // this loop from fetching it forever.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        Win32Toolkit::dispatch(message);
    }
}

void Win32Test::settleFor(std::chrono::milliseconds time) {
    const auto until = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < until) {
        settle();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void Win32Test::press(HWND window, WPARAM key) {
    const UINT scan = MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
    // Bit 0 is a repeat count of 1 and the scan code starts at bit 16; the release also sets bits
    // 30 and 31, for a key that was down and is let go. Scan code 0x1C gives 0x001C0001, and
    // 0xC01C0001 in the low 32 bits for the release.
    PostMessageW(window, WM_KEYDOWN, key, 1 | static_cast<LPARAM>(scan) << 16);
    PostMessageW(window, WM_KEYUP, key, 1 | static_cast<LPARAM>(scan) << 16 | 3L << 30);
    settle();
}

}  // namespace support
