#pragma once

#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <string>
#include <string_view>

#include "toolkit/CaptionFit.h"
#include "toolkit/ControlDesign.h"
#include "toolkit/Font.h"
#include "toolkit/TwipRect.h"
#include "toolkit/win32/Win32DesignName.h"

namespace toolkit::win32 {

class Win32FontCache;

// A standard control of the system, a child window of its form. The form owns the window,
// places it at its own DPI and hands it the notifications meant for it. Labels are plain
// controls; the other kinds add their behaviour.
//
// A control whose caption the system draws takes its font in the size at which the caption
// fits its rectangle (CaptionFit), and picks it anew when the caption changes.
class Win32Control {
public:
    // What the control is made of: the system's window class, its styles and its text.
    struct Creation {
        const wchar_t* windowClass;
        DWORD style;
        DWORD exStyle = 0;
        std::wstring text = {};
        // How the caption is broken and aligned, as DrawText flags; none: the control shows
        // no caption of its own.
        std::optional<UINT> captionFormat = std::nullopt;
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

    // Puts the control at its rectangle, at the fonts' DPI, with its font. The fonts stay the
    // control's until it is placed again.
    void place(Win32FontCache& fonts);
    // A notification from the control: BN_CLICKED, LBN_SELCHANGE and the like.
    virtual void commandReceived(WORD notification);
    // Return or Enter while the control has the focus.
    virtual void returnPressed();
    // Draws one item of an owner-drawn control; false where the control draws itself.
    virtual bool drawItem(const DRAWITEMSTRUCT& item);
    // A stage of the system's drawing of the control, as NM_CUSTOMDRAW reports it; the
    // answer says what the system still draws itself.
    virtual LRESULT customDraw(const NMCUSTOMDRAW& draw);

protected:
    const TwipRect& rect() const { return m_rect; }
    // Puts the control at its rectangle at the DPI, with the font.
    virtual void placeAt(int dpi, HFONT font);
    // Where the caption goes in the control's client area at the DPI.
    virtual RECT captionArea(const RECT& client, int dpi) const;
    // For a caption that was set anew.
    void captionChanged();
    // The DPI the control was last placed at.
    int placedDpi() const;
    // The control's font at a size, once the control has been placed, and its designed
    // character height in pixels.
    HFONT fontAt(CaptionFit::Size size) const;
    int designedHeight() const;
    // Gives the control the focus now if its form is active, or when it next becomes active.
    void requestFocus() const;

private:
    HFONT captionFont() const;
    bool captionFits(std::wstring_view caption, const RECT& area, HFONT font) const;

    const TwipRect m_rect;
    const std::optional<Font> m_font;
    const std::optional<UINT> m_captionFormat;
    const int m_id;
    // Owned by the form's window, which destroys it with itself.
    const HWND m_handle;
    const Win32DesignName m_name;
    Win32FontCache* m_fonts = nullptr;  // the form's, from the first placing on
};

}  // namespace toolkit::win32
