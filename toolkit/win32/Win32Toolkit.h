#pragma once

#include <windows.h>

#include <memory>

#include "toolkit/ProductIdentity.h"
#include "toolkit/WindowToolkit.h"
#include "toolkit/win32/Win32Handle.h"

namespace toolkit::win32 {

// The Win32 backend: standard controls of the system, one window class for every form, and
// an event loop that hands keyboard navigation to the dialog manager. One per process.
class Win32Toolkit final : public WindowToolkit {
public:
    // Takes the program's arguments as every backend does; the bar has no command line, so
    // they are not looked at. The windows show the program's icon.
    Win32Toolkit(int& argc, char** argv, const ProductIdentity& identity);
    ~Win32Toolkit() override;
    Win32Toolkit(const Win32Toolkit&) = delete;
    Win32Toolkit& operator=(const Win32Toolkit&) = delete;

    std::unique_ptr<Window> createWindow(const WindowDesign& window,
                                         std::span<const ControlDesign> controls) override;
    int run() override;
    void quit() override;
    std::chrono::milliseconds doubleClickInterval() const override;
    LaunchFeedback& launchFeedback() override;
    std::unique_ptr<FileWatcher> watchFile(const std::filesystem::path& file) override;

    // Handles one message as the event loop does: a digit typed on a button goes to its
    // form's onDigitKey; Tab, the arrow keys, Space, Return and Escape go to the dialog
    // manager of the message's window first; a posted drop reaches its button.
    static void dispatch(MSG& message);

private:
    IconHandle m_icon;
    IconHandle m_smallIcon;
    ATOM m_windowClass = 0;
    std::unique_ptr<LaunchFeedback> m_launchFeedback;
    WindowHandle m_hiddenOwner;  // of the windows out of the taskbar; never shown
};

}  // namespace toolkit::win32
