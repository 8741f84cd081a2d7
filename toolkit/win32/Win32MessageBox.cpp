#include "toolkit/win32/Win32MessageBox.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/Utf16.h"
#include "toolkit/CommandButton.h"
#include "toolkit/ControlDesign.h"
#include "toolkit/WindowDesign.h"
#include "toolkit/win32/Win32DeviceContext.h"
#include "toolkit/win32/Win32Dpi.h"
#include "toolkit/win32/Win32FontCache.h"
#include "toolkit/win32/Win32Window.h"

namespace toolkit::win32 {

namespace {

// These sizes are twips, 1440 to the inch, so the layout grows with the DPI. At 96 DPI a pixel is
// 15 twips and the margin 12 pixels.
constexpr int margin = 180;
constexpr int buttonWidth = 1200;
constexpr int buttonHeight = 360;
constexpr int buttonGap = 120;

// The text's height in twips when it wraps at the box's width in the default font, and one
// line more, since another DPI may wrap it once more.
int textHeight(std::string_view text) {
    const int dpi = Win32Dpi::ofSystem();
    Win32FontCache fonts(dpi);
    // The device context is built with a font that the cache owns. The cache is declared first and
    // so is destroyed last.
    const Win32DeviceContext screen(nullptr, fonts.fontFor(std::nullopt));
    const std::wstring wide = platform::Utf16::fromUtf8(text);
    RECT area{0, 0, Win32Dpi::pixels(Win32MessageBox::textWidth, dpi), 0};
    // DT_CALCRECT draws nothing; it moves area.bottom down to fit the wrapped lines.
    DrawTextW(screen.handle(), wide.c_str(), static_cast<int>(wide.size()), &area,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
    return Win32Dpi::twips(area.bottom - area.top + screen.lineHeight(), dpi);
}

// Where the owner stands on the screen, or would stand once restored: a minimized window's
// own rectangle lies far off the screen.
RECT placeOf(HWND owner) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (IsIconic(owner) && GetWindowPlacement(owner, &placement)) {
        return placement.rcNormalPosition;
    }
    RECT outer{};
    GetWindowRect(owner, &outer);
    return outer;
}

// The box, frame and all, centred over its owner, and kept inside the owner's screen.
void centreOver(HWND box, HWND owner) {
    RECT outer{};
    GetWindowRect(box, &outer);
    const LONG width = outer.right - outer.left;
    const LONG height = outer.bottom - outer.top;
    const RECT over = placeOf(owner);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromRect(&over, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& screen = monitor.rcWork;
    const auto within = [](LONG start, LONG size, LONG first, LONG end) {
        return std::max(first, std::min(start, end - size));
    };
    const LONG left =
        within((over.left + over.right - width) / 2, width, screen.left, screen.right);
    const LONG top =
        within((over.top + over.bottom - height) / 2, height, screen.top, screen.bottom);
    SetWindowPos(box, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

Win32MessageBox::Win32MessageBox(HWND owner, std::string_view title, std::string_view text,
                                 Buttons buttons, std::function<void(MessageChoice)> onChoice,
                                 std::function<void(const Win32MessageBox*)> onAnswered)
    : m_onChoice(std::move(onChoice)), m_onAnswered(std::move(onAnswered)) {
    const int height = textHeight(text);
    const int width = textWidth + 2 * margin;
    const int buttonsTop = margin + height + margin;
    const int right = width - margin - buttonWidth;
    const TwipRect lastButton{right, buttonsTop, buttonWidth, buttonHeight};
    const TwipRect firstButton{right - buttonGap - buttonWidth, buttonsTop, buttonWidth,
                               buttonHeight};

    std::vector<ControlDesign> controls{
        {"Text", ControlKind::Label, {margin, margin, textWidth, height}, text},
    };
    if (buttons == Buttons::Ok) {
        controls.push_back({"OK", ControlKind::CommandButton, lastButton, "OK"});
    } else {
        controls.push_back({"TryAgain", ControlKind::CommandButton, firstButton, "Try Again"});
        controls.push_back({"GiveUp", ControlKind::CommandButton, lastButton, "Give Up"});
    }
    const WindowDesign design{
        .name = "Message",
        .caption = title,
        .rect = {0, 0, width, buttonsTop + buttonHeight + margin},
    };
    m_window =
        std::make_unique<Win32Window>(design, controls, Win32Window::Frame::MessageBox, owner);
    centreOver(m_window->handle(), owner);

    m_window->onClose = [this] { answer(MessageChoice::TryAgain); };
    m_window->onCancel = [this] { answer(MessageChoice::TryAgain); };
    if (buttons == Buttons::Ok) {
        m_window->commandButton("OK").onClick = [this] { answer(MessageChoice::TryAgain); };
    } else {
        m_window->commandButton("TryAgain").onClick = [this] { answer(MessageChoice::TryAgain); };
        m_window->commandButton("GiveUp").onClick = [this] { answer(MessageChoice::GiveUp); };
    }
}

// Defined here because the header only declares Win32Window, and unique_ptr needs the complete
// type to destroy it.
Win32MessageBox::~Win32MessageBox() = default;

void Win32MessageBox::show() {
    MessageBeep(MB_ICONWARNING);
    m_window->show();
}

// The owner is enabled again before the box goes, so that the system gives it back the focus
// rather than to another program's window.
void Win32MessageBox::answer(MessageChoice choice) {
    if (m_answered) {
        return;
    }
    // Set before anything is called, so that a second answer arriving during the callbacks or the
    // hiding does nothing.
    m_answered = true;
    if (m_onAnswered) {
        m_onAnswered(this);
    }
    m_window->hide();
    if (m_onChoice) {
        // Runs last, so a handler that opens another message finds this box already hidden.
        m_onChoice(choice);
    }
}

}  // namespace toolkit::win32
