#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "toolkit/ControlDesign.h"
#include "toolkit/Font.h"
#include "toolkit/TwipRect.h"
#include "toolkit/win32/Win32DesignName.h"

namespace toolkit::win32 {

// A standard control of the system, a child window of its form. The form owns the window,
// places it at its own DPI and hands it the notifications meant for it. Labels are plain
// controls; the other kinds add their behaviour.
class Win32Control {
public:
    // What the control is made of: the system's window class, its styles and its text.
    struct Creation {
        const wchar_t* windowClass;
        DWORD style;
        DWORD exStyle = 0;
        std::wstring text = {};
    };

    Win32Control(HWND form, int id, const ControlDesign& design, const Creation& creation);
    virtual ~Win32Control() = default;
    Win32Control(const Win32Control&) = delete;
    Win32Control& operator=(const Win32Control&) = delete;

    // A label: left or centred, "&" shown as it is.
    static Creation labelCreation(const ControlDesign& design);
    // The caption as a button shows it: "&" is doubled, so that it never becomes a shortcut.
    static std::wstring literalCaption(std::string_view caption);

    HWND handle() const { return m_handle; }
    int id() const { return m_id; }
    const std::optional<Font>& font() const { return m_font; }

    // Puts the control at its rectangle, at the form's DPI, with its font.
    virtual void place(int dpi, HFONT font);
    // A notification from the control: BN_CLICKED, LBN_SELCHANGE and the like.
    virtual void commandReceived(WORD notification);
    // Return or Enter while the control has the focus.
    virtual void returnPressed();
    // Draws one item of an owner-drawn control; false where the control draws itself.
    virtual bool drawItem(const DRAWITEMSTRUCT& item);

protected:
    const TwipRect& rect() const { return m_rect; }
    // Gives the control the focus now if its form is active, or when it next becomes active.
    void requestFocus() const;

private:
    const TwipRect m_rect;
    const std::optional<Font> m_font;
    const int m_id;
    // Owned by the form's window, which destroys it with itself.
    const HWND m_handle;
    const Win32DesignName m_name;
};

}  // namespace toolkit::win32
