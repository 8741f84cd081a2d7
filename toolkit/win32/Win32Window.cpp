#include "toolkit/win32/Win32Window.h"

#include <commctrl.h>

#include <array>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/Utf16.h"
#include "toolkit/ControlDesign.h"
#include "toolkit/win32/Win32CheckBox.h"
#include "toolkit/win32/Win32CommandButton.h"
#include "toolkit/win32/Win32Control.h"
#include "toolkit/win32/Win32Dpi.h"
#include "toolkit/win32/Win32DriveList.h"
#include "toolkit/win32/Win32FileList.h"
#include "toolkit/win32/Win32FolderList.h"
#include "toolkit/win32/Win32Frame.h"
#include "toolkit/win32/Win32TextBox.h"

namespace toolkit::win32 {

namespace {

// The messages of per-monitor DPI awareness, which older headers lack.
constexpr UINT dpiChangedMessage = 0x02E0;     // WM_DPICHANGED
constexpr UINT dpiScaledSizeMessage = 0x02E4;  // WM_GETDPISCALEDSIZE

struct Styles {
    DWORD style;
    DWORD exStyle;
};

Styles stylesFor(const WindowDesign& design, Win32Window::Frame frame) {
    if (frame == Win32Window::Frame::MessageBox) {
        return {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, WS_EX_DLGMODALFRAME};
    }
    const DWORD style = design.border == Border::Sizable ? WS_OVERLAPPEDWINDOW : WS_POPUP;
    // A tool window is left out of the taskbar.
    const DWORD exStyle =
        design.taskbar == TaskbarPresence::Shown ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW;
    return {style | WS_CLIPCHILDREN, exStyle};
}

// A digit typed on the top row, as the keyboard layout gives it, or a key of the keypad, which
// gives digits only while Num Lock is on. With Ctrl held, a keypad key gives no digit, as a key
// of the top row does not. A key held down counts once: its repeats are no digit keys.
std::optional<int> digitOf(const MSG& message) {
    constexpr LPARAM repeated = LPARAM{1} << 30;  // the key was down before
    if ((message.lParam & repeated) != 0) {
        return std::nullopt;
    }
    if (message.message == WM_CHAR && message.wParam >= L'0' && message.wParam <= L'9') {
        return static_cast<int>(message.wParam - L'0');
    }
    if (message.message == WM_KEYDOWN && message.wParam >= VK_NUMPAD0 &&
        message.wParam <= VK_NUMPAD9 && GetKeyState(VK_CONTROL) >= 0) {
        return static_cast<int>(message.wParam - VK_NUMPAD0);
    }
    return std::nullopt;
}

// A window without a caption is known by its designer name, which nobody sees on screen.
std::wstring windowText(std::string_view caption, std::string_view name) {
    return platform::Utf16::fromUtf8(caption.empty() ? name : caption);
}

// The given size is the client area's, so the controls are never cut off.
SIZE outerSize(const TwipRect& rect, DWORD style, DWORD exStyle, int dpi) {
    const RECT client{0, 0, Win32Dpi::pixels(rect.width, dpi), Win32Dpi::pixels(rect.height, dpi)};
    const RECT outer = Win32Dpi::outerRect(client, style, exStyle, dpi);
    return {outer.right - outer.left, outer.bottom - outer.top};
}

// Made at its place and size already, so that it need not be moved again where the window's
// DPI is the system's.
HWND createWindow(const WindowDesign& design, Win32Window::Frame frame, HWND owner) {
    const Styles styles = stylesFor(design, frame);
    const int dpi = Win32Dpi::ofSystem();
    const SIZE outer = outerSize(design.rect, styles.style, styles.exStyle, dpi);
    const HWND window = CreateWindowExW(styles.exStyle, Win32Window::className,
                                        windowText(design.caption, design.name).c_str(),
                                        styles.style, Win32Dpi::pixels(design.rect.left, dpi),
                                        Win32Dpi::pixels(design.rect.top, dpi), outer.cx, outer.cy,
                                        owner, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr) {
        throw std::runtime_error("cannot create the window " + std::string(design.name));
    }
    return window;
}

std::unique_ptr<Win32Control> createControl(HWND form, int id, const ControlDesign& design) {
    switch (design.kind) {
        case ControlKind::CommandButton:
            return std::make_unique<Win32CommandButton>(form, id, design);
        case ControlKind::CheckBox:
            return std::make_unique<Win32CheckBox>(form, id, design);
        case ControlKind::Label:
            return std::make_unique<Win32Control>(form, id, design,
                                                  Win32Control::labelCreation(design));
        case ControlKind::Frame:
            return std::make_unique<Win32Frame>(form, id, design);
        case ControlKind::TextBox:
            return std::make_unique<Win32TextBox>(form, id, design);
        case ControlKind::DriveList:
            return std::make_unique<Win32DriveList>(form, id, design);
        case ControlKind::FolderList:
            return std::make_unique<Win32FolderList>(form, id, design);
        case ControlKind::FileList:
            return std::make_unique<Win32FileList>(form, id, design);
    }
    throw std::invalid_argument("unknown control kind");
}

}  // namespace

Win32Window::Win32Window(const WindowDesign& design, std::span<const ControlDesign> controls,
                         Frame frame, HWND owner)
    : m_name(design.name),
      m_border(frame == Frame::MessageBox ? Border::Sizable : design.border),
      m_rect(design.rect),
      m_handle(createWindow(design, frame, owner)),
      m_designName(m_handle.get(), design.name),
      m_fonts(Win32Dpi::ofWindow(m_handle.get())),
      m_controlsByName(design.name),
      m_messageBoxes(m_handle.get()),
      m_drags(m_handle.get()),
      m_tooltips(m_handle.get()) {
    // Messages reach the object only from here on, once its members exist.
    SetWindowLongPtrW(handle(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    for (const ControlDesign& control : controls) {
        addControl(control);
    }
    placeControls(m_fonts.dpi());
    // Made at the system's DPI, the window is moved only where its own differs.
    const SIZE outer = outerSizeAt(m_fonts.dpi());
    const POINT place{Win32Dpi::pixels(m_rect.left, m_fonts.dpi()),
                      Win32Dpi::pixels(m_rect.top, m_fonts.dpi())};
    RECT made{};
    GetWindowRect(handle(), &made);
    if (made.left != place.x || made.top != place.y || made.right - made.left != outer.cx ||
        made.bottom - made.top != outer.cy) {
        SetWindowPos(handle(), nullptr, place.x, place.y, outer.cx, outer.cy,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

Win32Window::~Win32Window() {
    // The controls and message boxes go before the window; none of their last messages
    // reaches this half-destroyed object.
    SetWindowLongPtrW(handle(), GWLP_USERDATA, 0);
}

LRESULT CALLBACK Win32Window::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only windows of this class come here, so the pointer needs no check of the class.
    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->handleMessage(message, wParam, lParam);
}

Win32Window* Win32Window::of(HWND window) {
    std::array<wchar_t, 32> name{};
    if (window == nullptr ||
        GetClassNameW(window, name.data(), static_cast<int>(name.size())) == 0 ||
        std::wstring_view(name.data()) != className) {
        return nullptr;
    }
    return reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

bool Win32Window::takeDigitKey(const MSG& message) {
    const std::optional<int> digit = digitOf(message);
    if (!digit || message.hwnd == nullptr) {
        return false;
    }
    const HWND root = GetAncestor(message.hwnd, GA_ROOT);
    Win32Window* form = of(root);
    if (form == nullptr || !form->onDigitKey) {
        return false;
    }
    // Text boxes, lists and the like say that they read typed characters themselves.
    if (message.hwnd != root) {
        const LRESULT wanted = SendMessageW(message.hwnd, WM_GETDLGCODE, message.wParam,
                                            reinterpret_cast<LPARAM>(&message));
        if ((wanted & (DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) != 0) {
            return false;
        }
    }
    form->onDigitKey(*digit);
    return true;
}

bool Win32Window::takeMoveKey(const MSG& message) {
    const bool arrow = message.wParam == VK_LEFT || message.wParam == VK_RIGHT;
    if (message.message != WM_KEYDOWN || !arrow || message.hwnd == nullptr ||
        GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_MENU) < 0) {
        return false;
    }
    const Win32Window* form = of(GetParent(message.hwnd));
    if (form == nullptr) {
        return false;
    }
    for (Win32CommandButton* button : form->commandButtons()) {
        if (button->handle() == message.hwnd && button->onMoveKey) {
            button->onMoveKey(message.wParam == VK_LEFT ? Side::Left : Side::Right);
            return true;
        }
    }
    return false;
}

Win32CommandButton* Win32Window::buttonAt(POINT screen, const Win32CommandButton& button) {
    const HWND under = WindowFromPoint(screen);
    const Win32Window* form = of(GetParent(button.handle()));
    if (under == nullptr || form == nullptr) {
        return nullptr;
    }
    for (Win32CommandButton* other : form->commandButtons()) {
        if (other->handle() == under) {
            return other;
        }
    }
    return nullptr;
}

void Win32Window::prepareForPostedDrop(const MSG& message) {
    if (message.message != WM_DROPFILES || message.hwnd == nullptr) {
        return;
    }
    if (const Win32Window* form = of(GetParent(message.hwnd))) {
        Win32DragRegistration::listenForPostedDrop(message.hwnd, form->commandButtons());
    }
}

LRESULT Win32Window::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            commandReceived(wParam, lParam);
            return 0;
        case WM_NOTIFY:
            if (const std::optional<LRESULT> answer = notified(*reinterpret_cast<NMHDR*>(lParam))) {
                return *answer;
            }
            break;
        case WM_SETCURSOR:
            pointerCame();
            break;
        case WM_DRAWITEM:
            if (itemDrawn(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) {
                return TRUE;
            }
            break;
        case WM_CLOSE:
            closeRequested();
            return 0;
        case WM_KEYDOWN:
            // Escape on the form itself, where no dialog manager turned it into IDCANCEL.
            if (wParam == VK_ESCAPE) {
                cancelRequested();
                return 0;
            }
            break;
        case WM_ACTIVATE:
            activationChanged(wParam);
            return 0;
        case focusRequest:
            focusRequested(reinterpret_cast<HWND>(lParam));
            return 0;
        case releaseMessages:
            m_messageBoxes.releaseAnswered();
            return 0;
        case dragsRequest:
            Win32DragRegistration::registerButtons(commandButtons());
            return 0;
        case WM_GETOBJECT:
            screenReaderCame();
            break;
        case dpiScaledSizeMessage:
            *reinterpret_cast<SIZE*>(lParam) = outerSizeAt(static_cast<int>(LOWORD(wParam)));
            return TRUE;
        case dpiChangedMessage:
            dpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        default:
            break;
    }
    return DefWindowProcW(handle(), message, wParam, lParam);
}

// A control's custom drawing, or a tooltip asking for its text; nothing where the window
// leaves the notification to the system.
std::optional<LRESULT> Win32Window::notified(NMHDR& notification) {
    if (notification.code == NM_CUSTOMDRAW) {
        if (Win32Control* control = controlOf(notification)) {
            return control->customDraw(reinterpret_cast<const NMCUSTOMDRAW&>(notification));
        }
    } else if (Win32Tooltips::textAsked(notification, commandButtons())) {
        return 0;
    }
    return std::nullopt;
}

// Whether an owner-drawn control drew the item itself.
bool Win32Window::itemDrawn(const DRAWITEMSTRUCT& item) const {
    Win32Control* control = controlWithId(static_cast<int>(item.CtlID));
    return control != nullptr && control->drawItem(item);
}

void Win32Window::addControl(const ControlDesign& design) {
    const int id = firstControlId + static_cast<int>(m_controls.size());
    std::unique_ptr<Win32Control> control = createControl(handle(), id, design);
    m_controlsByName.add(design.name, *control);
    m_controls.push_back(std::move(control));
}

Win32Control* Win32Window::controlWithId(int id) const {
    const int index = id - firstControlId;
    if (index < 0 || index >= static_cast<int>(m_controls.size())) {
        return nullptr;
    }
    return m_controls[static_cast<std::size_t>(index)].get();
}

// The control that sent the notification, or null for another window's, such as the tooltip's.
Win32Control* Win32Window::controlOf(const NMHDR& notification) const {
    Win32Control* control = controlWithId(static_cast<int>(notification.idFrom));
    return control != nullptr && control->handle() == notification.hwndFrom ? control : nullptr;
}

// Every control takes its place and font at the DPI; the old fonts go only once no control
// uses them any more.
void Win32Window::placeControls(int dpi) {
    const Win32FontCache previous = std::exchange(m_fonts, Win32FontCache(dpi));
    for (const auto& control : m_controls) {
        control->place(m_fonts);
    }
}

SIZE Win32Window::outerSizeAt(int dpi) const {
    return outerSize(m_rect, static_cast<DWORD>(GetWindowLongW(handle(), GWL_STYLE)),
                     static_cast<DWORD>(GetWindowLongW(handle(), GWL_EXSTYLE)), dpi);
}

void Win32Window::setCaption(std::string_view caption) {
    SetWindowTextW(handle(), windowText(caption, m_name).c_str());
}

void Win32Window::show() {
    ShowWindow(handle(), IsIconic(handle()) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(handle());
}

void Win32Window::hide() { ShowWindow(handle(), SW_HIDE); }

void Win32Window::minimize() { ShowWindow(handle(), SW_MINIMIZE); }

CommandButton& Win32Window::commandButton(std::string_view name) {
    return m_controlsByName.find<Win32CommandButton>(name);
}

CheckBox& Win32Window::checkBox(std::string_view name) {
    return m_controlsByName.find<Win32CheckBox>(name);
}

TextBox& Win32Window::textBox(std::string_view name) {
    return m_controlsByName.find<Win32TextBox>(name);
}

DriveList& Win32Window::driveList(std::string_view name) {
    return m_controlsByName.find<Win32DriveList>(name);
}

FolderList& Win32Window::folderList(std::string_view name) {
    return m_controlsByName.find<Win32FolderList>(name);
}

FileList& Win32Window::fileList(std::string_view name) {
    return m_controlsByName.find<Win32FileList>(name);
}

void Win32Window::showMessage(std::string_view title, std::string_view text) {
    m_messageBoxes.open(title, text, Win32MessageBox::Buttons::Ok, {});
}

void Win32Window::askTryAgainOrGiveUp(std::string_view title, std::string_view text,
                                      std::function<void(MessageChoice)> onChoice) {
    m_messageBoxes.open(title, text, Win32MessageBox::Buttons::TryAgainOrGiveUp,
                        std::move(onChoice));
}

void Win32Window::commandReceived(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    // The keyboard's Return and Escape, as the dialog manager reports them.
    if (lParam == 0 && id == IDOK) {
        returnPressed();
        return;
    }
    if (lParam == 0 && id == IDCANCEL) {
        cancelRequested();
        return;
    }
    if (Win32Control* control = controlWithId(id)) {
        control->commandReceived(HIWORD(wParam));
    }
}

void Win32Window::returnPressed() const {
    const HWND focus = GetFocus();
    for (const auto& control : m_controls) {
        if (control->handle() == focus || IsChild(control->handle(), focus)) {
            control->returnPressed();
            return;
        }
    }
}

void Win32Window::cancelRequested() {
    if (onCancel) {
        onCancel();
    }
}

// A window without a border has no close box, so the system's close (Alt+F4) counts as
// Escape there. Closing any other window only hides it, with its contents kept until the
// program ends.
void Win32Window::closeRequested() {
    if (m_border == Border::None) {
        cancelRequested();
        return;
    }
    hide();
    if (onClose) {
        onClose();
    }
}

// The focus comes back to the control that had it when the window was left, or to the first
// control in the table that takes it.
void Win32Window::activationChanged(WPARAM wParam) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        m_drags.request();
        const HWND focus = GetFocus();
        if (focus != nullptr && IsChild(handle(), focus)) {
            m_focus = focus;
        }
        return;
    }
    if (onActivate) {
        onActivate();
    }
    if (HIWORD(wParam) != 0) {
        return;  // activated while minimized: nothing to focus yet
    }
    HWND target = m_focus;
    if (target == nullptr || !IsWindowVisible(target) || !IsWindowEnabled(target)) {
        target = GetNextDlgTabItem(handle(), nullptr, FALSE);
    }
    if (target != nullptr) {
        SetFocus(target);
    }
}

void Win32Window::focusRequested(HWND control) {
    m_focus = control;
    if (GetActiveWindow() == handle()) {
        SetFocus(control);
    }
}

// The controls ask for the cursor they show, through their form, whenever the pointer moves
// over them: the first time, the tooltips come and drags are accepted.
void Win32Window::pointerCame() {
    if (m_pointerCame) {
        return;
    }
    m_pointerCame = true;
    m_tooltips.create(commandButtons(), dpi());
    m_drags.request();
}

// A screen reader asks for the form before it goes down to the buttons, which answer it
// with their descriptions from then on.
void Win32Window::screenReaderCame() {
    for (Win32CommandButton* button : commandButtons()) {
        button->listen();
    }
}

std::vector<Win32CommandButton*> Win32Window::commandButtons() const {
    std::vector<Win32CommandButton*> buttons;
    for (const auto& control : m_controls) {
        if (auto* button = dynamic_cast<Win32CommandButton*>(control.get())) {
            buttons.push_back(button);
        }
    }
    return buttons;
}

// The system suggests where the window goes, scaled by the size this window asked for.
void Win32Window::dpiChanged(int dpi, const RECT& suggested) {
    placeControls(dpi);
    SetWindowPos(handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace toolkit::win32
