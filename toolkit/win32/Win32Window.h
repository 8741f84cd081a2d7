#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "toolkit/NamedControls.h"
#include "toolkit/Window.h"
#include "toolkit/WindowDesign.h"
#include "toolkit/win32/Win32DesignName.h"
#include "toolkit/win32/Win32DragRegistration.h"
#include "toolkit/win32/Win32FontCache.h"
#include "toolkit/win32/Win32Handle.h"
#include "toolkit/win32/Win32MessageBoxQueue.h"
#include "toolkit/win32/Win32Tooltips.h"

namespace toolkit {
struct ControlDesign;
}

namespace toolkit::win32 {

class Win32CommandButton;
class Win32Control;

// A top-level window built from a control table. Its window procedure finds the object
// through GWLP_USERDATA. Where the window has no caption, its text is its designer name;
// every window and control also carries that name as a window property (Win32DesignName).
// Controls have the IDs firstControlId, firstControlId + 1, ... in table order, which UI
// Automation reports as their AutomationId.
class Win32Window final : public Window {
public:
    // A form of the control table, or the frame of a message box: a title bar with only a
    // close box, over the window that owns it.
    enum class Frame { Designed, MessageBox };

    static constexpr const wchar_t* className = L"VornicBarWindow";
    static constexpr int firstControlId = 1000;
    // Sent by a control that asks for the focus; lParam is the control's window.
    static constexpr UINT focusRequest = WM_APP + 1;
    // Posted to let go of the message boxes the user has answered.
    static constexpr UINT releaseMessages = WM_APP + 2;
    // Posted to register the command buttons as drop targets.
    static constexpr UINT dragsRequest = WM_APP + 3;

    Win32Window(const WindowDesign& design, std::span<const ControlDesign> controls,
                Frame frame = Frame::Designed, HWND owner = nullptr);
    ~Win32Window() override;
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    void setCaption(std::string_view caption) override;
    void show() override;
    void hide() override;
    void minimize() override;

    CommandButton& commandButton(std::string_view name) override;
    CheckBox& checkBox(std::string_view name) override;
    TextBox& textBox(std::string_view name) override;
    DriveList& driveList(std::string_view name) override;
    FolderList& folderList(std::string_view name) override;
    FileList& fileList(std::string_view name) override;

    void showMessage(std::string_view title, std::string_view text) override;
    void askTryAgainOrGiveUp(std::string_view title, std::string_view text,
                             std::function<void(MessageChoice)> onChoice) override;

    HWND handle() const { return m_handle.get(); }
    int dpi() const { return m_fonts.dpi(); }

    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Gives a digit key pressed while a control that reads no characters (a button or check
    // box) has the focus to its form's onDigitKey, and says whether it did.
    static bool takeDigitKey(const MSG& message);
    // Ctrl+Left and Ctrl+Right for the command button that has the focus, which they reach
    // before the dialog manager would move the focus with them. True when one took the key.
    static bool takeMoveKey(const MSG& message);
    // The command button of the same form as button that lies under the point on the screen.
    static Win32CommandButton* buttonAt(POINT screen, const Win32CommandButton& button);
    // Makes a command button that a WM_DROPFILES is posted to listen, if it does not yet, so
    // that the drop reaches it however early it comes.
    static void prepareForPostedDrop(const MSG& message);

private:
    // The window of this class, or null.
    static Win32Window* of(HWND window);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> notified(NMHDR& notification);
    bool itemDrawn(const DRAWITEMSTRUCT& item) const;
    void addControl(const ControlDesign& design);
    Win32Control* controlWithId(int id) const;
    Win32Control* controlOf(const NMHDR& notification) const;
    void placeControls(int dpi);
    SIZE outerSizeAt(int dpi) const;

    void commandReceived(WPARAM wParam, LPARAM lParam);
    void returnPressed() const;
    void cancelRequested();
    void closeRequested();
    void activationChanged(WPARAM wParam);
    void focusRequested(HWND control);
    void pointerCame();
    void screenReaderCame();
    std::vector<Win32CommandButton*> commandButtons() const;
    void dpiChanged(int dpi, const RECT& suggested);

    const std::string m_name;
    const Border m_border;
    const TwipRect m_rect;
    WindowHandle m_handle;
    const Win32DesignName m_designName;
    Win32FontCache m_fonts;
    std::vector<std::unique_ptr<Win32Control>> m_controls;  // in table order
    NamedControls<Win32Control> m_controlsByName;
    HWND m_focus = nullptr;  // the control that gets the focus back when the window does
    Win32MessageBoxQueue m_messageBoxes;
    bool m_pointerCame = false;
    Win32DragRegistration m_drags;
    Win32Tooltips m_tooltips;
};

}  // namespace toolkit::win32
