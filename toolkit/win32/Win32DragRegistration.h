#pragma once

#include <windows.h>

#include <span>

namespace toolkit::win32 {

class Win32CommandButton;

// Makes a form's command buttons drop targets, once a drag may come: when the pointer first
// comes over the form, or when the user first leaves it for another window, where a drag may
// start. Registering makes COM calls, which may wait for other messages, so it is only asked
// for here and done once the message that asked is over, and the activation or cursor change
// it was has taken hold.
class Win32DragRegistration {
public:
    explicit Win32DragRegistration(HWND form);

    // Posts the form a request to register (Win32Window::dragsRequest); later calls do
    // nothing.
    void request();
    // Registers the buttons, when the posted request comes back.
    static void registerButtons(std::span<Win32CommandButton* const> buttons);
    // Makes the button among them that a WM_DROPFILES is posted to listen, if it does not
    // yet, so that the drop reaches it however early it comes.
    static void listenForPostedDrop(HWND target, std::span<Win32CommandButton* const> buttons);

private:
    const HWND m_form;
    bool m_requested = false;
};

}  // namespace toolkit::win32
