#pragma once

#include <windows.h>

#include <span>

#include "toolkit/win32/Win32Handle.h"

namespace toolkit::win32 {

class Win32CommandButton;

// The tooltips of a form's command buttons: one tooltip control for all of them, which asks
// a button for its text each time it is about to show it.
class Win32Tooltips {
public:
    explicit Win32Tooltips(HWND form);

    // Makes the tooltip control and gives it the buttons; nothing is made before the first
    // call, which the form makes once the pointer comes. Without a tooltip control the
    // buttons simply have no tooltips; everything else works as before.
    void create(std::span<Win32CommandButton* const> buttons, int dpi);
    // Gives a tooltip that asks for a button's text the button's description, and says
    // whether the notification was such a request.
    static bool textAsked(NMHDR& notification, std::span<Win32CommandButton* const> buttons);

private:
    const HWND m_form;
    WindowHandle m_tooltip;
};

}  // namespace toolkit::win32
