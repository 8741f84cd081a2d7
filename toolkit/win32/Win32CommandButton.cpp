#include "toolkit/win32/Win32CommandButton.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>

#include "platform/Utf16.h"
#include "toolkit/CaptionFit.h"
#include "toolkit/win32/Win32AccessibleDescription.h"
#include "toolkit/win32/Win32Dpi.h"
#include "toolkit/win32/Win32DropTarget.h"
#include "toolkit/win32/Win32Handle.h"

namespace toolkit::win32 {

namespace {

// The caption is the window text, whose "&" is doubled (literalCaption), so that screen
// readers and the drawing both read it as one "&".
constexpr UINT wrappedCentred = DT_CENTER | DT_WORDBREAK;

}  // namespace

Win32CommandButton::Win32CommandButton(HWND form, int id, const ControlDesign& design)
    : Win32Control(form, id, design,
                   {L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON | BS_MULTILINE, 0,
                    literalCaption(design.caption), wrappedCentred}),
      m_caption(design.caption) {}

// The window outlives the object by a moment, and the system may still hold on to the drop
// target and the description: none of them reaches this object any more.
Win32CommandButton::~Win32CommandButton() {
    if (m_listening) {
        RemoveWindowSubclass(handle(), subclassProcedure, 0);
    }
    if (m_dropTarget) {
        RevokeDragDrop(handle());
        m_dropTarget->detach();
    }
    if (m_description) {
        m_description->withdraw(handle());
    }
}

void Win32CommandButton::setCaption(std::string_view caption) {
    m_caption = caption;
    SetWindowTextW(handle(), literalCaption(caption).c_str());
    captionChanged();
}

std::string Win32CommandButton::caption() const { return m_caption; }

void Win32CommandButton::setFocus() { requestFocus(); }

void Win32CommandButton::commandReceived(WORD notification) {
    if (notification == BN_CLICKED) {
        pressed();
    }
}

void Win32CommandButton::returnPressed() { pressed(); }

RECT Win32CommandButton::captionArea(const RECT& client, int dpi) const {
    RECT area = client;
    const int margin = Win32Dpi::pixels(CaptionFit::buttonMarginTwips, dpi);
    InflateRect(&area, -margin, -margin);
    return area;
}

// The system has drawn the button's face by the time it is about to draw the label, which
// it then leaves to this, focus rectangle included.
LRESULT Win32CommandButton::customDraw(const NMCUSTOMDRAW& draw) {
    if (draw.dwDrawStage != CDDS_PREPAINT) {
        return CDRF_DODEFAULT;
    }
    drawCaption(draw);
    return CDRF_SKIPDEFAULT;
}

void Win32CommandButton::acceptDrags() {
    listen();
    if (m_dropTarget) {
        return;
    }
    // Without OLE (it failed to start) drags are refused as if nobody took them.
    Microsoft::WRL::ComPtr<Win32DropTarget> target = Win32DropTarget::create(*this);
    if (SUCCEEDED(RegisterDragDrop(handle(), target.Get()))) {
        m_dropTarget = std::move(target);
    } else {
        target->detach();
    }
}

// Subclassing the buttons is a noticeable part of the bar's start-up under Wine, and nothing
// needs it before the user or a screen reader comes: the form calls this when either does.
void Win32CommandButton::listen() {
    if (!m_listening) {
        m_listening = SetWindowSubclass(handle(), subclassProcedure, 0,
                                        reinterpret_cast<DWORD_PTR>(this)) != FALSE;
    }
}

wchar_t* Win32CommandButton::tooltipText() {
    m_tooltip = describe ? platform::Utf16::fromUtf8(describe()) : std::wstring();
    return m_tooltip.data();
}

LRESULT CALLBACK Win32CommandButton::subclassProcedure(HWND window, UINT message, WPARAM wParam,
                                                       LPARAM lParam, UINT_PTR /*id*/,
                                                       DWORD_PTR self) {
    auto& button = *reinterpret_cast<Win32CommandButton*>(self);
    switch (message) {
        case WM_DROPFILES:
            button.filesDropped(reinterpret_cast<HDROP>(wParam));
            return 0;
        case WM_GETOBJECT:
            button.accessibleObjectAsked();
            break;
        default:
            break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

void Win32CommandButton::drawCaption(const NMCUSTOMDRAW& draw) const {
    const HDC context = draw.hdc;
    const std::wstring text = literalCaption(m_caption);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(handle(), WM_GETFONT, 0, 0));
    const HGDIOBJ previousFont = SelectObject(context, font);
    RECT area = captionArea(draw.rc, placedDpi());
    RECT needed = area;
    DrawTextW(context, text.c_str(), static_cast<int>(text.size()), &needed,
              wrappedCentred | DT_CALCRECT);
    // Centred as the lines are drawn; a caption too tall for the face keeps its first lines.
    area.top += std::max(0L, (area.bottom - area.top - (needed.bottom - needed.top)) / 2);
    const int previousMode = SetBkMode(context, TRANSPARENT);
    const bool disabled = (draw.uItemState & CDIS_DISABLED) != 0;
    const COLORREF previousColour =
        SetTextColor(context, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    DrawTextW(context, text.c_str(), static_cast<int>(text.size()), &area, wrappedCentred);
    SetTextColor(context, previousColour);
    SetBkMode(context, previousMode);
    SelectObject(context, previousFont);

    const auto cues = SendMessageW(handle(), WM_QUERYUISTATE, 0, 0);
    if ((draw.uItemState & CDIS_FOCUS) != 0 && (cues & UISF_HIDEFOCUS) == 0) {
        RECT focus = draw.rc;
        const int inset = GetSystemMetrics(SM_CXEDGE) + 1;
        InflateRect(&focus, -inset, -inset);
        DrawFocusRect(context, &focus);
    }
}

void Win32CommandButton::pressed() const {
    if (onClick) {
        onClick();
    }
}

// A sender that posts the drop asks nothing beforehand, so the button is asked here. Any
// program may post any value as the file list: only a list that was read whole is the
// receiver's to free, since anything else may be memory that the bar itself uses.
void Win32CommandButton::filesDropped(HDROP files) {
    const std::optional<DropItems> items = Win32DropTarget::itemsOf(files);
    if (!items) {
        OutputDebugStringW(L"vornic-bar: a WM_DROPFILES without a file list was ignored\n");
        return;
    }
    const Win32Handle<HDROP, &DragFinish> owned(files);
    if (Win32DropTarget::accepts(*this, *items)) {
        onDrop(*items);
    }
}

// The system's accessible object for the button reads the annotation when it is made, which
// is what this message asks for; before any screen reader asks, the button costs nothing.
void Win32CommandButton::accessibleObjectAsked() {
    if (!m_description) {
        m_description = Win32AccessibleDescription::create(*this);
        m_description->annotate(handle());
    }
}

}  // namespace toolkit::win32
