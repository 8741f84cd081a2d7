#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "toolkit/Window.h"
#include "toolkit/win32/Win32MessageBox.h"

namespace toolkit::win32 {

// The message boxes open over a form. Each blocks that form only, like a window-modal
// message: the form stays disabled while any box is open, every other window stays usable,
// and the event loop goes on. Once the last box is answered, the form is enabled again and
// comes to the front.
class Win32MessageBoxQueue {
public:
    explicit Win32MessageBoxQueue(HWND form);
    ~Win32MessageBoxQueue();
    Win32MessageBoxQueue(const Win32MessageBoxQueue&) = delete;
    Win32MessageBoxQueue& operator=(const Win32MessageBoxQueue&) = delete;

    void open(std::string_view title, std::string_view text, Win32MessageBox::Buttons buttons,
              std::function<void(MessageChoice)> onChoice);
    // Lets go of the boxes answered; the form calls this when the message posted for them
    // (Win32Window::releaseMessages) comes back.
    void releaseAnswered();

private:
    void answered(const Win32MessageBox* box);

    const HWND m_form;
    std::vector<std::unique_ptr<Win32MessageBox>> m_open;
    std::vector<std::unique_ptr<Win32MessageBox>> m_answered;  // released once posted back
};

}  // namespace toolkit::win32
