#include "toolkit/win32/Win32CommandButton.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/Ole32.h"
#include "platform/Utf16.h"
#include "toolkit/CaptionFit.h"
#include "toolkit/win32/Win32AccessibleDescription.h"
#include "toolkit/win32/Win32Dpi.h"
#include "toolkit/win32/Win32DropTarget.h"
#include "toolkit/win32/Win32Handle.h"
#include "toolkit/win32/Win32Ole.h"
#include "toolkit/win32/Win32Window.h"

namespace toolkit::win32 {

namespace {

// The caption is the window text, whose "&" is doubled (literalCaption), so that screen
// readers read it as one "&"; its lines are drawn as they are.
constexpr UINT lineFormat = DT_CENTER | DT_SINGLELINE | DT_NOPREFIX;

}  // namespace

Win32CommandButton::Win32CommandButton(HWND form, int id, const ControlDesign& design)
    : Win32Control(form, id, design,
                   {L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON | BS_MULTILINE, 0,
                    literalCaption(design.caption)}),
      m_caption(design.caption) {}

// The window outlives the object by a moment, and the system may still hold on to the drop
// target and the description: none of them reaches this object any more.
Win32CommandButton::~Win32CommandButton() {
    if (m_listening) {
        RemoveWindowSubclass(handle(), subclassProcedure, 0);
    }
    if (m_dropTarget) {
        platform::Ole32::revokeDragDrop(handle());
        m_dropTarget->detach();
    }
    if (m_description) {
        m_description->withdraw(handle());
    }
}

void Win32CommandButton::setCaption(std::string_view caption) {
    m_caption = caption;
    m_fitted.reset();
    // The button draws itself anew for its new text.
    SetWindowTextW(handle(), literalCaption(caption).c_str());
}

std::string Win32CommandButton::caption() const { return m_caption; }

void Win32CommandButton::setFocus() { requestFocus(); }

void Win32CommandButton::commandReceived(WORD notification) {
    if (notification == BN_CLICKED) {
        pressed();
    }
}

void Win32CommandButton::returnPressed() { pressed(); }

void Win32CommandButton::placeAt(int dpi, HFONT font) {
    m_fitted.reset();
    Win32Control::placeAt(dpi, font);
}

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
    if (Win32Ole::start() && SUCCEEDED(platform::Ole32::registerDragDrop(handle(), target.Get()))) {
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
    m_tooltip = platform::Utf16::fromUtf8(
        CaptionFit::tooltip(m_caption, m_fitted ? m_fitted->shown : CaptionFit::Shown::Whole,
                            describe ? describe() : std::string()));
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
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (button.arrangingPressed(wParam, lParam)) {
                return 0;
            }
            break;
        default:
            break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

const CaptionFit::Lines& Win32CommandButton::fittedCaption(HDC context, const RECT& area) const {
    if (m_fitted) {
        return *m_fitted;
    }
    const HGDIOBJ previousFont = GetCurrentObject(context, OBJ_FONT);
    const CaptionFit::Measure measure{
        [this] { return designedHeight(); },
        [&](std::string_view text, CaptionFit::Size size) {
            SelectObject(context, fontAt(size));
            const std::wstring line = platform::Utf16::fromUtf8(text);
            RECT needed = area;
            DrawTextW(context, line.c_str(), static_cast<int>(line.size()), &needed,
                      lineFormat | DT_CALCRECT);
            return static_cast<int>(needed.right - needed.left);
        },
        [&](CaptionFit::Size size) {
            SelectObject(context, fontAt(size));
            TEXTMETRICW metrics{};
            return GetTextMetricsW(context, &metrics) ? static_cast<int>(metrics.tmHeight) : 0;
        },
    };
    m_fitted = CaptionFit::buttonCaption(m_caption, static_cast<int>(area.right - area.left),
                                         static_cast<int>(area.bottom - area.top), measure);
    SelectObject(context, previousFont);
    // The system, and whoever asks the button, learn the font that the caption is drawn in.
    SendMessageW(handle(), WM_SETFONT, reinterpret_cast<WPARAM>(fontAt(m_fitted->size)), FALSE);
    return *m_fitted;
}

bool Win32CommandButton::arrangingPressed(WPARAM wParam, LPARAM lParam) {
    if (!m_arranging.press()) {
        return false;
    }
    POINT pressedAt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(handle(), &pressedAt);
    // As a click would, so that Escape and screen readers meet the button held.
    SetFocus(handle());
    if (DragDetect(handle(), pressedAt) == FALSE) {
        (void)m_arranging.release(this);  // let go without a move: a click
        clickAsPressed(wParam, lParam);
        return true;
    }
    followArranging(pressedAt);
    return true;
}

// DragDetect has seen the mouse move; how far it went is measured here from the press on the
// screen, so that the drag distance is the system's whatever the point's reading there.
// Escape ends the drag but keeps the capture, so that the release after it clicks nothing.
void Win32CommandButton::followArranging(POINT pressedAt) {
    const int reachX = GetSystemMetrics(SM_CXDRAG);
    const int reachY = GetSystemMetrics(SM_CYDRAG);
    SetCapture(handle());
    bool held = true;
    MSG message{};
    while (held && GetCapture() == handle()) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam));  // for the event loop to end
        }
        if (got <= 0) {
            break;
        }
        const bool past = std::abs(message.pt.x - pressedAt.x) > reachX ||
                          std::abs(message.pt.y - pressedAt.y) > reachY;
        switch (message.message) {
            case WM_MOUSEMOVE:
                showArranging(m_arranging.move(
                    Win32Window::buttonAt(message.pt, *this),
                    past ? ButtonDrag::Distance::Past : ButtonDrag::Distance::Within));
                break;
            case WM_LBUTTONUP: {
                held = false;
                showArranging({});
                ReleaseCapture();
                Win32CommandButton* over = Win32Window::buttonAt(message.pt, *this);
                if (m_arranging.release(over) == ButtonDrag::Release::Click && over == this) {
                    pressed();
                }
                break;
            }
            case WM_KEYDOWN:
                if (message.wParam == VK_ESCAPE) {
                    showArranging(m_arranging.cancel());
                }
                break;
            case WM_KEYUP:
            case WM_CHAR:
            case WM_RBUTTONDOWN:
            case WM_RBUTTONUP:
            case WM_MBUTTONDOWN:
            case WM_MBUTTONUP:
                break;  // the held mouse has the bar's attention alone
            default:
                TranslateMessage(&message);
                DispatchMessageW(&message);
                break;
        }
    }
    if (held) {
        // The capture went elsewhere, as to a window that came up: nothing happens.
        showArranging(m_arranging.cancel());
        (void)m_arranging.release(nullptr);
    }
}

// The press and its release, handed to the system's button, which then reports the click.
void Win32CommandButton::clickAsPressed(WPARAM wParam, LPARAM lParam) {
    DefSubclassProc(handle(), WM_LBUTTONDOWN, wParam, lParam);
    DefSubclassProc(handle(), WM_LBUTTONUP, wParam & ~static_cast<WPARAM>(MK_LBUTTON), lParam);
}

void Win32CommandButton::showArranging(const ButtonDragLook& look) {
    if (look.dragging != m_showsMovePointer) {
        m_showsMovePointer = look.dragging;
        SetCursor(LoadCursorW(nullptr, look.dragging ? IDC_SIZEALL : IDC_ARROW));
    }
    auto* target = dynamic_cast<Win32CommandButton*>(look.target);
    if (target != m_shownTarget) {
        if (m_shownTarget != nullptr) {
            m_shownTarget->setShownAsTarget(false);
        }
        m_shownTarget = target;
        if (target != nullptr) {
            target->setShownAsTarget(true);
        }
    }
}

void Win32CommandButton::setShownAsTarget(bool shown) {
    m_shownAsTarget = shown;
    InvalidateRect(handle(), nullptr, TRUE);
}

void Win32CommandButton::drawCaption(const NMCUSTOMDRAW& draw) const {
    const HDC context = draw.hdc;
    const RECT area = captionArea(draw.rc, placedDpi());
    const CaptionFit::Lines& shown = fittedCaption(context, area);
    const HGDIOBJ previousFont = SelectObject(context, fontAt(shown.size));
    TEXTMETRICW metrics{};
    const long lineHeight = GetTextMetricsW(context, &metrics) ? metrics.tmHeight : 0;
    const auto lineCount = static_cast<long>(shown.lines.size());
    // Centred as the lines are drawn; a caption too tall for the face keeps its first lines.
    RECT lineRect = area;
    lineRect.top += std::max(0L, (area.bottom - area.top - lineCount * lineHeight) / 2);
    const int previousMode = SetBkMode(context, TRANSPARENT);
    const bool disabled = (draw.uItemState & CDIS_DISABLED) != 0;
    const COLORREF previousColour =
        SetTextColor(context, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    for (const std::string& text : shown.lines) {
        const std::wstring wide = platform::Utf16::fromUtf8(text);
        lineRect.bottom = lineRect.top + lineHeight;
        DrawTextW(context, wide.c_str(), static_cast<int>(wide.size()), &lineRect, lineFormat);
        lineRect.top = lineRect.bottom;
    }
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
    if (m_shownAsTarget) {
        constexpr int outline = 3;
        RECT frame = draw.rc;
        const Win32Handle<HBRUSH, &DeleteObject> brush(
            CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT)));
        for (int line = 0; line < outline; ++line) {
            FrameRect(context, &frame, brush.get());
            InflateRect(&frame, -1, -1);
        }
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
        OutputDebugStringW(L"a WM_DROPFILES without a file list was ignored\n");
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
