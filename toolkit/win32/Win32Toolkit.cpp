#include "toolkit/win32/Win32Toolkit.h"

#include <commctrl.h>

#include <stdexcept>

#include "toolkit/win32/Win32FileWatcher.h"
#include "toolkit/win32/Win32LaunchFeedback.h"
#include "toolkit/win32/Win32Ole.h"
#include "toolkit/win32/Win32Window.h"
#include "toolkit/win32/Win32XpmIcon.h"

namespace toolkit::win32 {

Win32Toolkit::Win32Toolkit(int& /*argc*/, char** /*argv*/, const ProductIdentity& identity)
    : m_icon(Win32XpmIcon::create(identity.icons, GetSystemMetrics(SM_CXICON))),
      m_smallIcon(Win32XpmIcon::create(identity.icons, GetSystemMetrics(SM_CXSMICON))),
      m_launchFeedback(std::make_unique<Win32LaunchFeedback>()) {
    // A drive without a medium then fails quietly instead of raising the system's error box.
    SetErrorMode(SEM_FAILCRITICALERRORS);
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Win32Window::procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = m_icon.get();
    windowClass.hIconSm = m_smallIcon.get();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = Win32Window::className;
    m_windowClass = RegisterClassExW(&windowClass);
    if (m_windowClass == 0) {
        throw std::runtime_error("cannot register the window class");
    }
}

Win32Toolkit::~Win32Toolkit() {
    UnregisterClassW(Win32Window::className, GetModuleHandleW(nullptr));
    Win32Ole::stop();
}

// A window out of the taskbar is owned by a hidden window. The system keeps an owned window
// out of the taskbar anyway, and Wine tells the X window manager that such a window is a
// dialog, which it gives the keyboard focus when the window shows; a normal window out of the
// taskbar would get the focus from some window managers, openbox among them, only by a click.
// The hidden window is made with the first such window, since the bar's own window needs none
// and making a window is a noticeable part of its start-up under Wine.
std::unique_ptr<Window> Win32Toolkit::createWindow(const WindowDesign& window,
                                                   std::span<const ControlDesign> controls) {
    if (window.taskbar == TaskbarPresence::Hidden && !m_hiddenOwner) {
        m_hiddenOwner.reset(CreateWindowExW(0, L"STATIC", nullptr, WS_POPUP, 0, 0, 0, 0, nullptr,
                                            nullptr, GetModuleHandleW(nullptr), nullptr));
    }
    const HWND owner = window.taskbar == TaskbarPresence::Hidden ? m_hiddenOwner.get() : nullptr;
    return std::make_unique<Win32Window>(window, controls, Win32Window::Frame::Designed, owner);
}

// The wait for the next message is alertable, so the file watchers' completion routines run
// there, between two messages.
int Win32Toolkit::run() {
    for (;;) {
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                return static_cast<int>(message.wParam);
            }
            dispatch(message);
        }
        if (MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT,
                                        MWMO_ALERTABLE | MWMO_INPUTAVAILABLE) == WAIT_FAILED) {
            return 1;  // the message queue itself failed; nothing more can be shown
        }
    }
}

void Win32Toolkit::quit() { PostQuitMessage(0); }

std::chrono::milliseconds Win32Toolkit::doubleClickInterval() const {
    return std::chrono::milliseconds(GetDoubleClickTime());
}

LaunchFeedback& Win32Toolkit::launchFeedback() { return *m_launchFeedback; }

std::unique_ptr<FileWatcher> Win32Toolkit::watchFile(const std::filesystem::path& file) {
    return std::make_unique<Win32FileWatcher>(file);
}

void Win32Toolkit::dispatch(MSG& message) {
    Win32Window::prepareForPostedDrop(message);
    if (Win32Window::takeDigitKey(message) || Win32Window::takeMoveKey(message)) {
        return;
    }
    const HWND form = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (form != nullptr && IsDialogMessageW(form, &message)) {
        return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

}  // namespace toolkit::win32
