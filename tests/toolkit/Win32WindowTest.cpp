// Windows of the Win32 backend, as the system sees them: standard controls placed at the
// window's DPI, literal captions, the keyboard through the dialog manager, message boxes that
// do not block, and closing and Escape that follow the border.
#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/Win32Test.h"
#include "toolkit/CaptionFit.h"
#include "toolkit/CheckBox.h"
#include "toolkit/CommandButton.h"
#include "toolkit/ControlDesign.h"
#include "toolkit/TextBox.h"
#include "toolkit/Window.h"
#include "toolkit/WindowDesign.h"
#include "toolkit/win32/Win32DesignName.h"
#include "toolkit/win32/Win32Dpi.h"
#include "toolkit/win32/Win32Window.h"

namespace {

using toolkit::Alignment;
using toolkit::Border;
using toolkit::ControlDesign;
using toolkit::ControlKind;
using toolkit::Font;
using toolkit::FontWeight;
using toolkit::MessageChoice;
using toolkit::TaskbarPresence;
using toolkit::Visibility;
using toolkit::WindowDesign;
using toolkit::win32::Win32DesignName;
using toolkit::win32::Win32Dpi;
using toolkit::win32::Win32Window;

constexpr Font bold12{.points = 12, .weight = FontWeight::Bold};

constexpr WindowDesign sizable{"Form12", "Edit Vornic Button", {1575, 1665, 6270, 3450}};
constexpr WindowDesign borderless{.name = "Form2",
                                  .caption = "",
                                  .rect = {1575, 1665, 6255, 3960},
                                  .border = Border::None,
                                  .taskbar = TaskbarPresence::Hidden};

// One control of every kind, in the order the keyboard takes them.
const auto everyKind = std::to_array<ControlDesign>({
    {"Label1", ControlKind::Label, {0, 480, 6255, 495}, "Choose & One", bold12, Alignment::Centre},
    {"Frame1", ControlKind::Frame, {240, 1080, 5895, 135}},
    {"Text1", ControlKind::TextBox, {120, 1320, 2415, 375}, "typed"},
    {"Command1", ControlKind::CommandButton, {720, 1800, 1695, 975}, "Clear & Go", bold12},
    {"Check1", ControlKind::CheckBox, {120, 2880, 3735, 315}, "Save & quit"},
    {"Text2",
     ControlKind::TextBox,
     {3120, 2880, 2535, 375},
     "",
     std::nullopt,
     Alignment::Left,
     Visibility::Hidden},
    {"Command2", ControlKind::CommandButton, {3960, 1800, 1575, 975}, "Edit"},
});

LOGFONTW fontOf(HWND control) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    return font;
}

// The name a screen reader announces for the control, through the system's accessibility
// proxy for standard controls.
std::wstring accessibleNameOf(HWND control) {
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                          IID_IAccessible,
                                          reinterpret_cast<void**>(&accessible)))) {
        return L"(no accessible object)";
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    const HRESULT got = accessible->get_accName(self, &name);
    accessible->Release();
    std::wstring text = SUCCEEDED(got) && name != nullptr ? std::wstring(name) : L"(none)";
    SysFreeString(name);
    return text;
}

class Win32WindowTest : public support::Win32Test {};

TEST_F(Win32WindowTest, TwipsBecomePixelsAtTheWindowsDpi) {
    const struct {
        int twips;
        int dpi;
        int pixels;
    } cases[] = {
        {15, 96, 1},      {1440, 96, 96},   {8685, 96, 579}, {1260, 96, 84}, {8685, 120, 724},
        {8685, 144, 869}, {1440, 192, 192}, {7, 96, 0},      {8, 96, 1},     {0, 144, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Win32Dpi::pixels(c.twips, c.dpi), c.pixels) << c.twips << " twips at " << c.dpi;
    }
}

TEST_F(Win32WindowTest, AWindowFollowsItsDesign) {
    const auto window = create(sizable, everyKind);
    const HWND form = handleOf(*window);
    const int dpi = dynamic_cast<Win32Window&>(*window).dpi();
    const auto style = static_cast<DWORD>(GetWindowLongW(form, GWL_STYLE));
    EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, DWORD{WS_OVERLAPPEDWINDOW});
    EXPECT_NE(GetWindowLongW(form, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
    EXPECT_EQ(textOf(form), L"Edit Vornic Button");
    EXPECT_EQ(Win32DesignName::of(form), "Form12");
    EXPECT_FALSE(IsWindowVisible(handleOf(*window)));
    RECT client{};
    GetClientRect(form, &client);
    EXPECT_EQ(client.right, Win32Dpi::pixels(6270, dpi));
    EXPECT_EQ(client.bottom, Win32Dpi::pixels(3450, dpi));
    const RECT outer = placeOf(form);
    EXPECT_EQ(outer.left, Win32Dpi::pixels(1575, dpi));
    EXPECT_EQ(outer.top, Win32Dpi::pixels(1665, dpi));
    // The class's icons are the program's: its title bar shows them.
    EXPECT_NE(GetClassLongPtrW(form, GCLP_HICON), 0);
    EXPECT_NE(GetClassLongPtrW(form, GCLP_HICONSM), 0);

    const auto popup = create(borderless, everyKind);
    const HWND bare = handleOf(*popup);
    const auto bareStyle = static_cast<DWORD>(GetWindowLongW(bare, GWL_STYLE));
    EXPECT_NE(bareStyle & WS_POPUP, 0u);
    EXPECT_EQ(bareStyle & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU), 0u);
    EXPECT_NE(GetWindowLongW(bare, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
    // Out of the taskbar, it is owned by a window that never shows; one in the taskbar is not.
    const HWND owner = GetWindow(bare, GW_OWNER);
    ASSERT_NE(owner, nullptr);
    EXPECT_FALSE(IsWindowVisible(owner));
    EXPECT_EQ(GetWindow(form, GW_OWNER), nullptr);
    EXPECT_EQ(textOf(bare), L"Form2");  // no caption: known by its designer name
    GetClientRect(bare, &client);
    EXPECT_EQ(client.right, Win32Dpi::pixels(6255, dpi));
    EXPECT_EQ(placeOf(bare).left, Win32Dpi::pixels(1575, dpi));
}

TEST_F(Win32WindowTest, ControlsAreTheSystemsStandardOnesWhereTheTableSays) {
    const auto window = create(sizable, everyKind);
    const int dpi = dynamic_cast<Win32Window&>(*window).dpi();
    const struct {
        const char* name;
        const wchar_t* windowClass;
        DWORD style;
        const wchar_t* text;
    } expected[] = {
        {"Label1", L"static", SS_CENTER | SS_NOPREFIX, L"Choose & One"},
        {"Frame1", L"static", SS_ETCHEDHORZ, L""},
        {"Text1", L"edit", WS_TABSTOP | ES_AUTOHSCROLL, L"typed"},
        {"Command1", L"button", WS_TABSTOP | BS_MULTILINE, L"Clear && Go"},
        {"Check1", L"button", WS_TABSTOP | BS_AUTOCHECKBOX, L"Save && quit"},
        {"Text2", L"edit", WS_TABSTOP, L""},
        {"Command2", L"button", WS_TABSTOP | BS_MULTILINE, L"Edit"},
    };
    int row = 0;
    for (const auto& c : expected) {
        const ControlDesign& design = everyKind[static_cast<std::size_t>(row)];
        const HWND control = Win32Test::control(*window, c.name);
        const auto style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
        EXPECT_EQ(classOf(control), c.windowClass) << c.name;
        EXPECT_EQ(style & c.style, c.style) << c.name;
        EXPECT_EQ(textOf(control), c.text) << c.name;
        EXPECT_EQ(GetDlgCtrlID(control), Win32Window::firstControlId + row) << c.name;
        EXPECT_EQ((style & WS_VISIBLE) != 0, design.visibility == Visibility::Shown) << c.name;
        const RECT place = placeOf(control);
        EXPECT_EQ(place.left, Win32Dpi::pixels(design.rect.left, dpi)) << c.name;
        EXPECT_EQ(place.right - place.left, Win32Dpi::pixels(design.rect.width, dpi)) << c.name;
        if (design.kind != ControlKind::Frame) {
            EXPECT_EQ(place.top, Win32Dpi::pixels(design.rect.top, dpi)) << c.name;
            EXPECT_EQ(place.bottom - place.top, Win32Dpi::pixels(design.rect.height, dpi))
                << c.name;
            const LOGFONTW font = fontOf(control);
            const Font wanted = design.font.value_or(Font{});
            // Or its TrueType successor, where the system has that.
            const std::wstring_view face = font.lfFaceName;
            EXPECT_TRUE(face == L"MS Sans Serif" || face == L"Microsoft Sans Serif") << c.name;
            EXPECT_EQ(font.lfHeight, -MulDiv(wanted.points, dpi, 72)) << c.name;
            EXPECT_EQ(font.lfWeight, wanted.weight == FontWeight::Bold ? FW_BOLD : FW_NORMAL)
                << c.name;
        }
        ++row;
    }
    // The rule runs across the middle of its rectangle.
    const RECT rule = placeOf(control(*window, "Frame1"));
    const int top = Win32Dpi::pixels(1080, dpi);
    EXPECT_GT(rule.top, top);
    EXPECT_LT(rule.bottom, top + Win32Dpi::pixels(135, dpi));
}

// A name with "&" in it is text: it shows as "&" and gives no keyboard shortcut.
TEST_F(Win32WindowTest, CaptionsAreLiteral) {
    const auto window = create(sizable, everyKind);
    toolkit::CommandButton& button = window->commandButton("Command2");
    int clicks = 0;
    button.onClick = [&clicks] { ++clicks; };
    button.setCaption("&Go");
    EXPECT_EQ(textOf(control(*window, "Command2")), L"&&Go");
    EXPECT_EQ(button.caption(), "&Go");
    // A screen reader reads the caption as it is shown.
    EXPECT_EQ(accessibleNameOf(control(*window, "Command2")), L"&Go");
    EXPECT_EQ(accessibleNameOf(control(*window, "Check1")), L"Save & quit");
    showActive(*window);

    const HWND focus = GetFocus();
    PostMessageW(focus, WM_SYSCHAR, L'g', 1 << 29);
    settle();
    EXPECT_EQ(clicks, 0) << "Alt+G pressed the button";
    // Where the text does mark a shortcut, the same keys press it, so the check above counts.
    SetWindowTextW(control(*window, "Command2"), L"&Go");
    PostMessageW(focus, WM_SYSCHAR, L'g', 1 << 29);
    settle();
    EXPECT_EQ(clicks, 1);
}

// A word too wide for the button in the font's size takes a smaller size at which it fits;
// a caption that fits at no readable size, or fits as it is, keeps the font's own size.
// The button fits its caption when it draws it, and tells the system the font it took.
TEST_F(Win32WindowTest, AButtonsCaptionTakesTheSizeAtWhichItFits) {
    const auto window = create(sizable, everyKind);
    const int dpi = dynamic_cast<Win32Window&>(*window).dpi();
    const HWND control = Win32Test::control(*window, "Command2");
    toolkit::CommandButton& button = window->commandButton("Command2");
    const LONG designed = MulDiv(Font{}.points, dpi, 72);
    const LONG smallest = (designed * toolkit::CaptionFit::smallestPercent + 99) / 100;
    const auto heightAfter = [&](std::string_view caption) {
        button.setCaption(caption);
        settle();
        return -fontOf(control).lfHeight;
    };
    showActive(*window);
    EXPECT_EQ(-fontOf(control).lfHeight, designed);

    const LONG shrunk = heightAfter("CalculatorsCalculators");
    EXPECT_LT(shrunk, designed) << "no smaller size";
    EXPECT_GE(shrunk, smallest) << "too small to read";
    EXPECT_EQ(fontOf(control).lfWeight, FW_NORMAL);

    EXPECT_EQ(heightAfter(std::string(60, 'W')), smallest) << "shortened at the smallest size";
    EXPECT_EQ(heightAfter("Edit"), designed);
}

TEST_F(Win32WindowTest, TabFollowsTheTableAndReturnOrSpacePressTheFocusedButton) {
    const auto window = create(sizable, everyKind);
    int clears = 0;
    int edits = 0;
    int enters = 0;
    window->commandButton("Command1").onClick = [&clears] { ++clears; };
    window->commandButton("Command2").onClick = [&edits] { ++edits; };
    window->textBox("Text1").onEnter = [&enters] { ++enters; };
    showActive(*window);

    // The hidden text box and the label take no focus.
    EXPECT_EQ(GetFocus(), control(*window, "Text1"));
    for (const char* next : {"Command1", "Check1", "Command2", "Text1"}) {
        press(GetFocus(), VK_TAB);
        EXPECT_EQ(GetFocus(), control(*window, next)) << next;
    }
    press(GetFocus(), VK_RETURN);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(clears + edits, 0);

    press(GetFocus(), VK_TAB);
    press(GetFocus(), VK_RETURN);
    EXPECT_EQ(clears, 1);
    press(GetFocus(), VK_SPACE);
    EXPECT_EQ(clears, 2);
    press(GetFocus(), VK_TAB);
    press(GetFocus(), VK_SPACE);
    EXPECT_EQ(window->checkBox("Check1").value(), toolkit::CheckState::Checked);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(edits, 0);
}

// Digits reach the window where the focused control reads no text of its own, on the top
// row and the keypad alike; a text box keeps them.
TEST_F(Win32WindowTest, DigitKeysReachTheWindowFromButtonsAndCheckBoxes) {
    const auto window = create(sizable, everyKind);
    std::vector<int> digits;
    window->onDigitKey = [&digits](int digit) { digits.push_back(digit); };
    int clicks = 0;
    window->commandButton("Command1").onClick = [&clicks] { ++clicks; };
    showActive(*window);
    window->textBox("Text1").setText("");

    press(GetFocus(), '3');  // the text box has the focus first
    EXPECT_TRUE(digits.empty());
    EXPECT_EQ(window->textBox("Text1").text(), "3");
    press(GetFocus(), VK_TAB);
    ASSERT_EQ(GetFocus(), control(*window, "Command1"));
    for (const WPARAM key : {WPARAM{'1'}, WPARAM{'8'}, WPARAM{VK_NUMPAD0}, WPARAM{VK_NUMPAD9}}) {
        press(GetFocus(), key);
    }
    // A key held down counts once.
    PostMessageW(GetFocus(), WM_KEYDOWN, '4', 1 | 5L << 16 | 1L << 30);
    settle();
    press(GetFocus(), VK_TAB);
    ASSERT_EQ(GetFocus(), control(*window, "Check1"));
    press(GetFocus(), '5');
    press(GetFocus(), 'A');
    EXPECT_EQ(digits, (std::vector{1, 8, 0, 9, 5}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(window->checkBox("Check1").value(), toolkit::CheckState::Unchecked);

    // Without a handler a digit is an ordinary key.
    window->onDigitKey = nullptr;
    press(GetFocus(), '2');
    EXPECT_EQ(digits.size(), 5u);
}

TEST_F(Win32WindowTest, AFocusAskedForBeforeShowingComesWithTheWindow) {
    const auto window = create(sizable, everyKind);
    window->commandButton("Command2").setFocus();
    showActive(*window);
    EXPECT_EQ(GetFocus(), control(*window, "Command2"));

    // Left and come back to, the window gives the focus back where it was.
    const auto other = create(borderless, everyKind);
    showActive(*other);
    showActive(*window);
    EXPECT_EQ(GetFocus(), control(*window, "Command2"));
}

// The window hears each time the user comes back to it from another window, and not when
// it goes.
TEST_F(Win32WindowTest, ComingBackToTheWindowIsReported) {
    const auto window = create(sizable, everyKind);
    const auto other = create(borderless, everyKind);
    int activations = 0;
    window->onActivate = [&activations] { ++activations; };
    for (int round = 1; round <= 2; ++round) {
        showActive(*window);
        EXPECT_EQ(activations, round);
        showActive(*other);
        EXPECT_EQ(activations, round);
    }
}

TEST_F(Win32WindowTest, TextBoxesKeepWhatCodePutUntilTheUserTypes) {
    const auto window = create(sizable, everyKind);
    toolkit::TextBox& box = window->textBox("Text1");
    EXPECT_EQ(box.text(), "typed");
    box.setText("C:\\Caf\xc3\xa9\\\xff");  // not UTF-8 at its end
    EXPECT_EQ(box.text(), "C:\\Caf\xc3\xa9\\\xff");
    showActive(*window);
    SendMessageW(control(*window, "Text1"), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(L"\u0416 typed"));
    EXPECT_EQ(box.text(), "\xd0\x96 typed");
}

// A borderless window has no close box, so the system's close (Alt+F4) counts as Escape
// there, and the handler decides whether the window goes.
TEST_F(Win32WindowTest, ClosingHidesASizableWindowAndCancelsABorderlessOne) {
    const auto window = create(sizable, everyKind);
    const auto popup = create(borderless, everyKind);
    int closes = 0;
    int cancels = 0;
    window->onClose = [&closes] { ++closes; };
    popup->onClose = [&closes] { closes += 100; };
    popup->onCancel = [&cancels] { ++cancels; };
    window->show();
    popup->show();
    settle();
    SendMessageW(handleOf(*popup), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(IsWindowVisible(handleOf(*popup)));
    EXPECT_EQ(cancels, 1);
    SendMessageW(handleOf(*window), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(handleOf(*window)));
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(IsWindow(handleOf(*window))) << "closing destroyed the window";
}

// Escape comes from the dialog manager as IDCANCEL, whichever control has the focus, or as
// the key itself where it reaches the form's own window.
TEST_F(Win32WindowTest, EscapeReachesTheWindowFromEveryControl) {
    const auto controls = std::to_array<ControlDesign>({
        {"File1", ControlKind::FileList, {840, 1080, 2055, 1620}},
        {"Drive1", ControlKind::DriveList, {3120, 720, 2535, 315}},
        {"Dir1", ControlKind::FolderList, {3120, 1080, 2535, 1605}},
        {"Text1", ControlKind::TextBox, {120, 3000, 2415, 375}},
        {"Command1", ControlKind::CommandButton, {2520, 3120, 1215, 615}, "OK"},
    });
    const auto window = create(borderless, controls);
    int cancels = 0;
    int clicks = 0;
    window->onCancel = [&cancels] { ++cancels; };
    window->commandButton("Command1").onClick = [&clicks] { ++clicks; };
    showActive(*window);

    int expected = 0;
    for (const char* name : {"File1", "Drive1", "Dir1", "Text1", "Command1"}) {
        SetFocus(control(*window, name));
        press(GetFocus(), VK_ESCAPE);
        EXPECT_EQ(cancels, ++expected) << name;
    }
    SendMessageW(handleOf(*window), WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(cancels, ++expected);
    SendMessageW(handleOf(*window), WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_EQ(cancels, ++expected);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(IsWindowVisible(handleOf(*window)));

    // Without a handler Escape does nothing.
    window->onCancel = nullptr;
    press(GetFocus(), VK_ESCAPE);
    EXPECT_TRUE(IsWindowVisible(handleOf(*window)));
}

TEST_F(Win32WindowTest, MinimizeAndShowChangeTheWindowState) {
    const auto window = create(sizable, everyKind);
    showActive(*window);
    window->minimize();
    EXPECT_TRUE(IsIconic(handleOf(*window)));
    // The window manager's word that the window is iconified comes a moment later; a user
    // does not bring it back sooner.
    settleFor(std::chrono::milliseconds(500));
    window->show();
    settleFor(std::chrono::milliseconds(500));
    EXPECT_FALSE(IsIconic(handleOf(*window)));
    EXPECT_TRUE(IsWindowVisible(handleOf(*window)));
}

TEST_F(Win32WindowTest, ADpiChangeRescalesTheControlsAndTheirFonts) {
    const auto window = create(sizable, everyKind);
    const HWND form = handleOf(*window);
    constexpr int dpi = 144;
    SIZE asked{};
    SendMessageW(form, 0x02E4 /* WM_GETDPISCALEDSIZE */, dpi, reinterpret_cast<LPARAM>(&asked));
    const RECT suggested{10, 20, 10 + asked.cx, 20 + asked.cy};
    SendMessageW(form, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    // The size asked for holds the whole client area at the new DPI, and the system's
    // suggestion is taken.
    EXPECT_GT(asked.cx, Win32Dpi::pixels(6270, dpi));
    EXPECT_GT(asked.cy, Win32Dpi::pixels(3450, dpi));
    EXPECT_EQ(placeOf(form).left, 10);
    EXPECT_EQ(placeOf(form).top, 20);
    const RECT button = placeOf(control(*window, "Command1"));
    EXPECT_EQ(button.left, Win32Dpi::pixels(720, dpi));
    EXPECT_EQ(button.bottom - button.top, Win32Dpi::pixels(975, dpi));
    EXPECT_EQ(fontOf(control(*window, "Command1")).lfHeight, -24);
    EXPECT_EQ(fontOf(control(*window, "Check1")).lfHeight, -16);
}

// The box comes over the window that asked and blocks only that one; the answer comes later,
// through the callback, while the event loop goes on.
TEST_F(Win32WindowTest, MessageBoxesAskWithoutBlocking) {
    const auto window = create(sizable, everyKind);
    const auto other = create(borderless, everyKind);
    showActive(*window);
    std::vector<MessageChoice> answers;
    const auto ask = [&] {
        window->askTryAgainOrGiveUp(
            "Vornic Bar", "The name could not be saved.",
            [&answers](MessageChoice choice) { answers.push_back(choice); });
        settle();
        EXPECT_FALSE(IsWindowEnabled(handleOf(*window)));
        EXPECT_TRUE(IsWindowEnabled(handleOf(*other)));
        const HWND box = owned(handleOf(*window), "Message");
        EXPECT_NE(box, nullptr);
        return box;
    };

    HWND box = ask();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Win32DesignName::of(box), "Message");
    EXPECT_EQ(textOf(box), L"Vornic Bar");
    EXPECT_EQ(textOf(child(box, "TryAgain")), L"Try Again");
    EXPECT_EQ(textOf(child(box, "Text")), L"The name could not be saved.");
    SendMessageW(child(box, "GiveUp"), BM_CLICK, 0, 0);
    settle();
    EXPECT_EQ(answers, std::vector{MessageChoice::GiveUp});
    EXPECT_TRUE(IsWindowEnabled(handleOf(*window)));

    box = ask();
    SendMessageW(box, WM_CLOSE, 0, 0);  // its close box
    settle();
    EXPECT_FALSE(IsWindowVisible(box));
    box = ask();
    press(GetFocus(), VK_ESCAPE);
    box = ask();
    press(GetFocus(), VK_RETURN);  // Try Again has the focus
    EXPECT_EQ(answers, (std::vector{MessageChoice::GiveUp, MessageChoice::TryAgain,
                                    MessageChoice::TryAgain, MessageChoice::TryAgain}));
    EXPECT_TRUE(IsWindowEnabled(handleOf(*window)));

    window->showMessage("Vornic Bar", "Only a message.");
    settle();
    box = owned(handleOf(*window), "Message");
    ASSERT_NE(box, nullptr);
    SendMessageW(child(box, "OK"), BM_CLICK, 0, 0);
    settle();
    EXPECT_TRUE(IsWindowEnabled(handleOf(*window)));
    EXPECT_EQ(answers.size(), 4u);
}

// Boxes asked one after the other are open side by side; the window they block comes back
// only with the last answer, whichever box is answered first.
TEST_F(Win32WindowTest, TheWindowStaysDisabledUntilEveryOpenMessageIsAnswered) {
    const auto window = create(sizable, everyKind);
    showActive(*window);
    std::vector<std::string> answered;
    for (const std::string text : {"First.", "Second."}) {
        window->askTryAgainOrGiveUp("Vornic Bar", text,
                                    [&answered, text](MessageChoice) { answered.push_back(text); });
    }
    settle();

    std::vector<std::wstring> texts;
    for (const bool last : {false, true}) {
        SCOPED_TRACE(last ? "the last box" : "the first box");
        const HWND box = owned(handleOf(*window), "Message");
        ASSERT_NE(box, nullptr);
        texts.push_back(textOf(child(box, "Text")));
        SendMessageW(child(box, "GiveUp"), BM_CLICK, 0, 0);
        settle();
        EXPECT_FALSE(IsWindowVisible(box));
        EXPECT_EQ(IsWindowEnabled(handleOf(*window)) != FALSE, last);
    }
    std::ranges::sort(texts);
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"First.", L"Second."}));
    EXPECT_EQ(answered.size(), 2u);
    EXPECT_EQ(owned(handleOf(*window), "Message"), nullptr);
}

// Each box opens centred over the window it belongs to, frame and all, wherever that stands,
// over where a minimized one stands once restored; none is left at the screen's corner.
TEST_F(Win32WindowTest, AMessageBoxOpensCentredOverItsWindow) {
    constexpr WindowDesign farOff{"Form13", "Edit Vornic Button", {6000, 5000, 6270, 3450}};
    const struct {
        const WindowDesign& design;
        bool minimized;
    } cases[] = {{sizable, false}, {farOff, false}, {borderless, false}, {farOff, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.design.name) + (c.minimized ? " minimized" : ""));
        const auto window = create(c.design, everyKind);
        showActive(*window);
        RECT over{};
        GetWindowRect(handleOf(*window), &over);
        if (c.minimized) {
            window->minimize();
            settleFor(std::chrono::milliseconds(300));
        }
        window->showMessage("Vornic Bar", "Only a message.");
        settleFor(std::chrono::milliseconds(300));
        const HWND box = owned(handleOf(*window), "Message");
        ASSERT_NE(box, nullptr);
        RECT placed{};
        GetWindowRect(box, &placed);
        EXPECT_NEAR((placed.left + placed.right) / 2, (over.left + over.right) / 2, 1);
        EXPECT_NEAR((placed.top + placed.bottom) / 2, (over.top + over.bottom) / 2, 1);
        SendMessageW(child(box, "OK"), BM_CLICK, 0, 0);
        settle();
    }
}

}  // namespace
