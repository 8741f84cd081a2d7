#pragma once

#include <windows.h>

#include <shellapi.h>
#include <wrl/client.h>

#include <optional>
#include <string>

#include "toolkit/ButtonDrag.h"
#include "toolkit/CommandButton.h"
#include "toolkit/win32/Win32Control.h"

namespace toolkit::win32 {

class Win32AccessibleDescription;
class Win32DropTarget;

// A push button whose caption shows on up to two centred lines, broken and sized by the
// toolkit's rule (CaptionFit) when it is first drawn. The system draws the button; the
// caption is drawn here, over the whole face inside the bevel, where the system's own label
// keeps margins wide enough to wrap a caption once more than it needs and cut off its last
// line. Space, or Return and Enter while it has the focus, press it as a click does.
//
// Drags reach it as OLE drags, once acceptDrags() has registered it, and as WM_DROPFILES from
// senders that post that, once it listens. Its description, the same for its tooltip and for
// screen readers, is asked for only when one of them wants it.
//
// Arranging (ButtonDrag) starts when DragDetect sees the held mouse leave the press, and then
// follows the mouse under the button's own capture until it is let go: no OLE, so no other
// program ever sees it. A press that DragDetect ends without a move is given to the system's
// button as it was, so it clicks as ever.
class Win32CommandButton final : public Win32Control, public CommandButton {
public:
    Win32CommandButton(HWND form, int id, const ControlDesign& design);
    ~Win32CommandButton() override;

    void setCaption(std::string_view caption) override;
    std::string caption() const override;
    void setFocus() override;

    void commandReceived(WORD notification) override;
    void returnPressed() override;
    LRESULT customDraw(const NMCUSTOMDRAW& draw) override;

    // Lets OLE drags reach the button, and listens. Registering costs a little, so the form
    // does it only once a drag may come; later calls do nothing.
    void acceptDrags();
    // From now on, posted drops and screen readers' requests for its accessible object reach
    // the button. Later calls do nothing.
    void listen();
    // The caption's lines as they were last drawn; none before they are.
    const std::optional<CaptionFit::Lines>& drawnCaption() const { return m_fitted; }
    // The tooltip's text as describe() gives it now, kept until the next call.
    wchar_t* tooltipText();

protected:
    RECT captionArea(const RECT& client, int dpi) const override;
    void placeAt(int dpi, HFONT font) override;

private:
    static LRESULT CALLBACK subclassProcedure(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam, UINT_PTR id, DWORD_PTR self);
    void pressed() const;
    // A press of the primary button at the point in the client area; false where the system's
    // button is to have it as it is.
    bool arrangingPressed(WPARAM wParam, LPARAM lParam);
    void followArranging(POINT pressedAt);
    void clickAsPressed(WPARAM wParam, LPARAM lParam);
    void showArranging(const ButtonDragLook& look);
    void setShownAsTarget(bool shown);
    void drawCaption(const NMCUSTOMDRAW& draw) const;
    const CaptionFit::Lines& fittedCaption(HDC context, const RECT& area) const;
    void filesDropped(HDROP files);
    void accessibleObjectAsked();

    std::string m_caption;
    // None until the caption is drawn after a change or a new placing.
    mutable std::optional<CaptionFit::Lines> m_fitted;
    std::wstring m_tooltip;
    bool m_listening = false;
    Microsoft::WRL::ComPtr<Win32DropTarget> m_dropTarget;
    Microsoft::WRL::ComPtr<Win32AccessibleDescription> m_description;
    ButtonDrag m_arranging{*this};
    bool m_showsMovePointer = false;
    Win32CommandButton* m_shownTarget = nullptr;
    bool m_shownAsTarget = false;
};

}  // namespace toolkit::win32
