// Finds the bar's windows and controls under Wine by their designer names, kept as the window
// property VornicDesignName, for realwin-test.sh; on Linux find-controls.py answers the same
// requests through AT-SPI. It reads one request a line on its standard input and answers each
// with one line:
//
//   rect PID FORM CONTROL      "ok X Y WIDTH HEIGHT", the control's place on the screen
//   caption PID FORM CONTROL   "ok TEXT", the caption the control shows
//   checked PID FORM CONTROL   "ok yes" or "ok no"
//   rows PID FORM CONTROL      "ok ROW<TAB>ROW...", the texts of a list's rows
//   row PID FORM CONTROL N     "ok X Y WIDTH HEIGHT", the place of a list's row N, from 0
//
// or "none" where no shown window of that form holds such a shown control. The CONTROL "-" is
// the window itself, whose place is that of its client area. PID is not used here: Windows
// numbers processes its own way, and one bar runs in each Wine prefix.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Utf16.h"
#include "toolkit/win32/Win32DesignName.h"

namespace {

using platform::Utf16;
using toolkit::win32::Win32DesignName;

// Answers that do not come within this time count as no answer, so that a bar that hangs
// fails the test rather than stopping it.
constexpr UINT patienceMilliseconds = 5000;

struct Search {
    std::string name;
    HWND found = nullptr;
};

BOOL CALLBACK matchShown(HWND window, LPARAM search) {
    auto& wanted = *reinterpret_cast<Search*>(search);
    if (IsWindowVisible(window) && Win32DesignName::of(window) == wanted.name) {
        wanted.found = window;
        return FALSE;
    }
    return TRUE;
}

HWND shownWindow(const std::string& form) {
    Search search{form};
    EnumWindows(matchShown, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND shownControl(HWND window, const std::string& control) {
    Search search{control};
    EnumChildWindows(window, matchShown, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::optional<LRESULT> ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, patienceMilliseconds,
                            &result) == 0) {
        return std::nullopt;
    }
    return static_cast<LRESULT>(result);
}

std::string placeOf(const RECT& rect) {
    return "ok " + std::to_string(rect.left) + " " + std::to_string(rect.top) + " " +
           std::to_string(rect.right - rect.left) + " " + std::to_string(rect.bottom - rect.top);
}

std::string windowPlace(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return placeOf(rect);
}

std::string clientPlace(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return placeOf(client);
}

// A button doubles the "&" of its caption in its window text, which a reader takes as one.
std::string captionOf(HWND control) {
    const std::optional<LRESULT> length = ask(control, WM_GETTEXTLENGTH);
    if (!length) {
        return "none";
    }
    std::wstring text(static_cast<std::size_t>(*length) + 1, L'\0');
    ask(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(wcsnlen(text.c_str(), text.size()));
    std::wstring caption;
    for (std::size_t i = 0; i < text.size(); ++i) {
        caption += text[i];
        if (text[i] == L'&' && i + 1 < text.size() && text[i + 1] == L'&') {
            ++i;
        }
    }
    return "ok " + Utf16::toUtf8(caption);
}

std::optional<std::vector<std::string>> rowsOf(HWND list) {
    const std::optional<LRESULT> count = ask(list, LB_GETCOUNT);
    if (!count || *count == LB_ERR) {
        return std::nullopt;
    }
    std::vector<std::string> rows;
    for (LRESULT row = 0; row < *count; ++row) {
        const std::optional<LRESULT> length = ask(list, LB_GETTEXTLEN, row);
        if (!length || *length == LB_ERR) {
            return std::nullopt;
        }
        std::wstring text(static_cast<std::size_t>(*length) + 1, L'\0');
        ask(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()));
        text.resize(wcsnlen(text.c_str(), text.size()));
        rows.push_back(Utf16::toUtf8(text));
    }
    return rows;
}

std::string rowPlace(HWND list, WPARAM row) {
    RECT rect{};
    const std::optional<LRESULT> found =
        ask(list, LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
    if (!found || *found == LB_ERR) {
        return "none";
    }
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return placeOf(rect);
}

std::string answer(const std::string& line) {
    std::istringstream words(line);
    std::string command, pid, form, controlName;
    if (!(words >> command >> pid >> form >> controlName)) {
        return "error a request needs a command, a process, a form and a control";
    }
    const HWND window = shownWindow(form);
    if (window == nullptr) {
        return "none";
    }
    const HWND control = controlName == "-" ? window : shownControl(window, controlName);
    if (control == nullptr) {
        return "none";
    }
    if (command == "rect") {
        return control == window ? clientPlace(window) : windowPlace(control);
    }
    if (command == "caption") {
        return captionOf(control);
    }
    if (command == "checked") {
        const std::optional<LRESULT> state = ask(control, BM_GETCHECK);
        return state ? (*state == BST_CHECKED ? "ok yes" : "ok no") : "none";
    }
    if (command == "rows") {
        const auto rows = rowsOf(control);
        if (!rows) {
            return "none";
        }
        std::string reply = "ok ";
        for (const std::string& row : *rows) {
            reply += (&row == rows->data() ? "" : "\t") + row;
        }
        return reply;
    }
    if (command == "row") {
        std::size_t row = 0;
        return words >> row ? rowPlace(control, row) : "error no row number";
    }
    return "error no request " + command;
}

}  // namespace

int main() {
    // Places in the screen's own pixels, whatever DPI the system runs at, and lines that end
    // in a bare line feed, as the script reading them expects.
    SetProcessDPIAware();
    _setmode(_fileno(stdout), _O_BINARY);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::string reply = answer(line);
        for (char& c : reply) {
            if (c == '\n' || c == '\r') {
                c = ' ';
            }
        }
        std::cout << reply << std::endl;
    }
    return 0;
}
