// Every caption of every window of the Win32 backend, at the DPI of the Wine prefix that the
// test runs in: measured with the control's own font and word-break rule, as DrawText lays it
// out, against the part of the control's client area that the caption may use. A slot
// button's caption is measured in the lines it is drawn in, which must hold the whole name
// where it is of the length the name dialog advises. A picture of each window goes to the
// artifacts, one folder for each DPI.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/BarProgram.h"
#include "platform/Utf16.h"
#include "store/SlotStore.h"
#include "tests/editing/CaptionsSuite.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/Win32Screenshot.h"
#include "tests/support/Win32Test.h"
#include "toolkit/CaptionFit.h"
#include "toolkit/Window.h"
#include "toolkit/WindowToolkit.h"
#include "toolkit/win32/Win32CommandButton.h"
#include "toolkit/win32/Win32DesignName.h"
#include "toolkit/win32/Win32DeviceContext.h"
#include "toolkit/win32/Win32Dpi.h"

namespace {

using store::SlotNumber;
using support::Win32Test;
using toolkit::CaptionFit;
using toolkit::win32::Win32CommandButton;
using toolkit::win32::Win32DesignName;
using toolkit::win32::Win32Dpi;
namespace fs = std::filesystem;

// The DPI that the Wine prefix was made for, where the test is told it.
std::optional<int> prefixDpi() {
    const char* dpi = std::getenv("VORNIC_WINE_DPI");
    return dpi != nullptr ? std::optional<int>(std::atoi(dpi)) : std::nullopt;
}

struct Caption {
    UINT format;  // the control's word-break rule, as DrawText flags
    RECT room;    // where in the client area the caption goes
    // The lines of a slot button's caption, as it drew them.
    std::optional<std::vector<std::wstring>> lines = std::nullopt;
};

// The bar's slot buttons, by their windows.
using SlotButtons = std::map<HWND, const Win32CommandButton*>;

// How the control shows its caption, or nothing for a control without one. A push button
// keeps its bevel free, a check box its box.
std::optional<Caption> captionOf(HWND control, int dpi, const SlotButtons& slots = {}) {
    const auto style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
    RECT room{};
    GetClientRect(control, &room);
    const std::wstring kind = Win32Test::classOf(control);
    if (kind == L"static") {
        const DWORD type = style & SS_TYPEMASK;
        if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT) {
            return std::nullopt;  // a rule, an icon or the like
        }
        const UINT align = type == SS_CENTER ? DT_CENTER : type == SS_RIGHT ? DT_RIGHT : DT_LEFT;
        return Caption{
            align | DT_WORDBREAK | DT_EXPANDTABS | ((style & SS_NOPREFIX) != 0 ? DT_NOPREFIX : 0u),
            room};
    }
    if (kind != L"button") {
        return std::nullopt;
    }
    const UINT wrap = (style & BS_MULTILINE) != 0 ? DT_WORDBREAK : DT_SINGLELINE;
    const DWORD type = style & BS_TYPEMASK;
    if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
        const int bevel = Win32Dpi::pixels(CaptionFit::buttonMarginTwips, dpi);
        InflateRect(&room, -bevel, -bevel);
        Caption caption{DT_CENTER | wrap, room};
        if (const auto slot = slots.find(control); slot != slots.end()) {
            caption.lines.emplace();
            for (const std::string& line : slot->second->drawnCaption().value().lines) {
                caption.lines->push_back(platform::Utf16::fromUtf8(line));
            }
        }
        return caption;
    }
    // The box is the system's menu check mark, with a gap after it as wide as two edges.
    room.left += GetSystemMetrics(SM_CXMENUCHECK) + 2 * GetSystemMetrics(SM_CXEDGE);
    return Caption{DT_LEFT | wrap, room};
}

struct Layout {
    long width;
    long height;
    long lineHeight;
};

// How DrawText lays the caption out in the control's font, at the room's width, or its
// lines, one under the other.
Layout layoutOf(HWND control, const std::wstring& text, const Caption& caption) {
    const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    const toolkit::win32::Win32DeviceContext context(control, font);
    if (caption.lines) {
        Layout layout{0, 0, context.lineHeight()};
        for (const std::wstring& line : *caption.lines) {
            RECT needed = caption.room;
            DrawTextW(context.handle(), line.c_str(), static_cast<int>(line.size()), &needed,
                      DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
            layout.width = std::max(layout.width, needed.right - needed.left);
            layout.height += layout.lineHeight;
        }
        return layout;
    }
    RECT needed = caption.room;
    DrawTextW(context.handle(), text.c_str(), static_cast<int>(text.size()), &needed,
              caption.format | DT_CALCRECT);
    return {needed.right - needed.left, needed.bottom - needed.top, context.lineHeight()};
}

// The number of rows, from the first to the last, in which the picture shows ink within the
// rectangle: the height of the caption as the control has drawn it.
long inkHeight(const support::Win32Screenshot& picture, const RECT& area) {
    constexpr int ink = 100;  // text is black on a light face, smoothed at its edges
    long first = -1;
    long last = -1;
    for (long y = std::max(area.top, 0L); y < std::min<long>(area.bottom, picture.height()); ++y) {
        for (long x = std::max(area.left, 0L); x < std::min<long>(area.right, picture.width());
             ++x) {
            if (picture.brightness(static_cast<int>(x), static_cast<int>(y)) < ink) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

std::string size(long width, long height) {
    return std::to_string(width) + " x " + std::to_string(height) + " px";
}

// What is wrong with the control's caption: more room needed than it has, or a picture of it
// that does not show the lines DrawText lays out, as when the control wraps it once more
// and cuts off the last line, or leaves lines out.
std::wstring withoutBlanks(std::wstring text) {
    std::erase(text, L' ');
    return text;
}

// What is wrong with the lines of a slot button's caption: more than two, or less than the
// whole name where it is of the advised length, or a shortened one that does not say so.
std::vector<std::string> faultsOfLines(const std::wstring& caption,
                                       const std::vector<std::wstring>& lines,
                                       const std::string& name) {
    std::vector<std::string> faults;
    if (lines.size() > CaptionFit::buttonLines) {
        faults.push_back(name + "takes " + std::to_string(lines.size()) + " lines");
    }
    std::wstring shown;
    for (const std::wstring& line : lines) {
        shown += line;
    }
    const bool whole = withoutBlanks(shown) == withoutBlanks(caption);
    const bool shortened = !lines.empty() && lines.back().ends_with(L'\u2026');
    if (caption.size() <= editing_test::CaptionedSlots::advisedLength ? !whole
                                                                      : !whole && !shortened) {
        faults.push_back(name + "shows only \"" + platform::Utf16::toUtf8(shown) + "\"");
    }
    return faults;
}

std::vector<std::string> faultsOf(HWND control, int dpi, const support::Win32Screenshot& picture,
                                  const SlotButtons& slots) {
    const std::wstring text = Win32Test::textOf(control);
    const std::optional<Caption> caption = captionOf(control, dpi, slots);
    if (text.empty() || !caption || !IsWindowVisible(control)) {
        return {};
    }
    const std::string name =
        Win32DesignName::of(control) + " \"" + platform::Utf16::toUtf8(text) + "\" ";
    const RECT& room = caption->room;
    const Layout layout = layoutOf(control, text, *caption);
    std::vector<std::string> faults;
    if (caption->lines) {
        // The window text is what screen readers read: the whole name, its "&" doubled.
        const std::wstring named = platform::Utf16::fromUtf8(slots.at(control)->caption());
        faults = faultsOfLines(named, *caption->lines, name);
        if (text != Win32CommandButton::literalCaption(slots.at(control)->caption())) {
            faults.push_back(name + "is not the whole name for screen readers");
        }
    }
    if (layout.width > room.right - room.left || layout.height > room.bottom - room.top) {
        faults.push_back(name + "needs " + size(layout.width, layout.height) + ", has " +
                         size(room.right - room.left, room.bottom - room.top));
    }
    RECT shown = room;
    MapWindowPoints(control, GetParent(control), reinterpret_cast<POINT*>(&shown), 2);
    const long drawn = inkHeight(picture, shown);
    if (drawn > layout.height || drawn <= layout.height - layout.lineHeight) {
        faults.push_back(name + "shows " + std::to_string(drawn) + " rows of text where " +
                         std::to_string(layout.height / std::max(layout.lineHeight, 1L)) +
                         " lines take " + std::to_string(layout.height));
    }
    return faults;
}

BOOL CALLBACK collectChild(HWND child, LPARAM children) {
    reinterpret_cast<std::vector<HWND>*>(children)->push_back(child);
    return TRUE;
}

struct FormSearch {
    std::string name;
    HWND found = nullptr;
};

// A form, not a window over one: the windows out of the taskbar are owned, but by a window
// without a designer name.
BOOL CALLBACK matchForm(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<FormSearch*>(parameter);
    const HWND owner = GetWindow(window, GW_OWNER);
    if ((owner == nullptr || Win32DesignName::of(owner).empty()) &&
        Win32DesignName::of(window) == search.name) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

// The windows of the Win32 backend, acted on as the dialog manager reports a user's acts.
class Win32Captions : public support::Win32Test {
protected:
    using Form = HWND;

    ~Win32Captions() override { m_program.reset(); }

    void restart() {
        m_program.reset();
        m_program = std::make_unique<app::BarProgram>(toolkit());
        m_program->bar().show();
        settle();
    }

    static HWND form(std::string_view name) {
        FormSearch search{std::string(name)};
        EnumThreadWindows(GetCurrentThreadId(), matchForm, reinterpret_cast<LPARAM>(&search));
        if (search.found == nullptr) {
            throw std::out_of_range("no window " + std::string(name));
        }
        return search.found;
    }

    static HWND messageOver(HWND window) {
        const HWND box = owned(window, "Message");
        if (box == nullptr) {
            throw std::logic_error(Win32DesignName::of(window) + " shows no message");
        }
        return box;
    }
    static void setText(HWND window, std::string_view control, std::string_view text) {
        SetWindowTextW(child(window, control), platform::Utf16::fromUtf8(text).c_str());
    }
    // Clicks the form's control as the dialog manager reports a click.
    static void click(HWND window, std::string_view control) {
        const HWND button = child(window, control);
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
        settle();
    }

    // Every caption of the window fits its control and shows whole; the window's picture is
    // saved under the name given.
    void expectCaptionsFit(HWND window, const std::string& picture) {
        const int dpi = Win32Dpi::ofWindow(window);
        if (const std::optional<int> wanted = prefixDpi()) {
            EXPECT_EQ(dpi, *wanted) << picture << " is not at the prefix's DPI";
        }
        // On top of the other windows, drawn, and with no focus rectangle among the captions.
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        SetForegroundWindow(window);
        settleFor(std::chrono::milliseconds(200));
        SetFocus(nullptr);
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        settleFor(std::chrono::milliseconds(100));
        const support::Win32Screenshot shot(window);
        ASSERT_TRUE(shot.isTaken()) << picture;

        std::vector<HWND> children;
        EnumChildWindows(window, collectChild, reinterpret_cast<LPARAM>(&children));
        int captions = 0;
        for (const HWND control : children) {
            captions += textOf(control).empty() || !captionOf(control, dpi) ? 0 : 1;
            for (const std::string& fault : faultsOf(control, dpi, shot, slotButtons())) {
                ADD_FAILURE() << picture << " at " << dpi << " dpi: " << fault;
            }
        }
        EXPECT_GT(captions, 0) << picture << " has no captions to measure";

        const fs::path folder =
            fs::path(VORNIC_ARTIFACTS_DIR) / ("captions-win32-" + std::to_string(dpi) + "dpi");
        fs::create_directories(folder);
        EXPECT_TRUE(shot.save(folder / (picture + ".png"))) << picture;
    }

    SlotButtons slotButtons() {
        SlotButtons buttons;
        for (const SlotNumber slot : SlotNumber::all()) {
            const auto& button = dynamic_cast<const Win32CommandButton&>(
                m_program->bar().window().commandButton("Command" + std::to_string(slot.value())));
            buttons.emplace(button.handle(), &button);
        }
        return buttons;
    }

    support::ScratchDirectory m_directory;
    const store::SlotStore m_store;
    std::unique_ptr<app::BarProgram> m_program;
};

}  // namespace

namespace editing_suite {
INSTANTIATE_TYPED_TEST_SUITE_P(Win32, CaptionsSuite, Win32Captions);
}  // namespace editing_suite
