/*
 * Splits the registering of drop targets in two: a request posts a message to the form, and the
 * static methods then work on the buttons the caller passes in.
 */
#include "toolkit/win32/Win32DragRegistration.h"

#include "toolkit/win32/Win32CommandButton.h"
#include "toolkit/win32/Win32Window.h"

namespace toolkit::win32 {

Win32DragRegistration::Win32DragRegistration(HWND form) : m_form(form) {}

void Win32DragRegistration::request() {
    // The flag is never cleared, so this object posts at most one request.
    if (!m_requested) {
        m_requested = true;
        PostMessageW(m_form, Win32Window::dragsRequest, 0, 0);
    }
}

void Win32DragRegistration::registerButtons(std::span<Win32CommandButton* const> buttons) {
    for (Win32CommandButton* button : buttons) {
        button->acceptDrags();
    }
}

void Win32DragRegistration::listenForPostedDrop(HWND target,
                                                std::span<Win32CommandButton* const> buttons) {
    for (Win32CommandButton* button : buttons) {
        if (button->handle() == target) {
            button->listen();
        }
    }
}

}  // namespace toolkit::win32
