// The baseline of the Windows start-up and memory figures: a bare Win32 window with the
// bar's nine controls, at the bar's places, with its captions and font, and nothing else.
//
//   bench-bare-window [--launch PROGRAM]
//
// With --launch, a click on the first button starts PROGRAM with a bare CreateProcessW and
// minimizes the window, as the bar does.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <array>
#include <string>

namespace {

constexpr std::array<const wchar_t*, 8> captions = {
    L"Editor", L"Terminal", L"Mail", L"Fourteen chars", L"A name of 20 chars..",
    L"Calc",   L"Files",    L"Notes"};
// Slot i gets the id firstButton + i, so the eight buttons run from 100 to 107, and only 100
// starts a program.
constexpr int firstButton = 100;

// What the window procedure reaches through GWLP_USERDATA. It lives in main until the message loop
// has ended; an empty program means that clicks start nothing.
struct Launch {
    std::wstring program;
};

void launch(HWND window, const std::wstring& program) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, so it gets a buffer of its own, quoted so
    // that a path with spaces stays one argument.
    std::wstring commandLine = L"\"" + program + L"\"";
    if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       nullptr, &startup, &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        ShowWindow(window, SW_MINIMIZE);
    }
}

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null for the messages that CreateWindowExW sends before main stores the pointer, hence the
    // test below.
    const auto* started = reinterpret_cast<const Launch*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_COMMAND && LOWORD(wParam) == firstButton && HIWORD(wParam) == BN_CLICKED &&
        started != nullptr && !started->program.empty()) {
        launch(window, started->program);
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

std::wstring launchArgument() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::wstring program;
    // Stopping one short of the end guarantees a value after --launch: with a count of 2 the loop
    // does not run, and a lone --launch is ignored. If the option is repeated, the last value
    // wins.
    for (int i = 1; i + 1 < count; ++i) {
        if (std::wstring_view(arguments[i]) == L"--launch") {
            program = arguments[i + 1];
        }
    }
    LocalFree(arguments);
    return program;
}

}  // namespace

int main() {
    const Launch started{launchArgument()};
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = L"BareWindow";
    RegisterClassExW(&windowClass);

    // The client area is to be 579 by 84. The call grows it by frame and caption, which makes left
    // and top negative, hence the differences below.
    RECT outer{0, 0, 579, 84};
    AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
    // WindowsBench.cpp finds the window by this exact title, trailing space included.
    const HWND window = CreateWindowExW(0, L"BareWindow", L"Vornic Bar ", WS_OVERLAPPEDWINDOW, 52,
                                        90, outer.right - outer.left, outer.bottom - outer.top,
                                        nullptr, nullptr, instance, nullptr);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&started));
    const HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                   DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
    const HWND editMode =
        CreateWindowExW(0, L"BUTTON", L"Check box and select a Vornic Button to edit.",
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX | BS_MULTILINE, 8, 0,
                        249, 21, window, nullptr, instance, nullptr);
    SendMessageW(editMode, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    for (int slot = 0; slot < 8; ++slot) {
        // Slots are 72 apart: the last starts at 8 + 72 * 7 = 512 and ends at 569, inside the 579.
        // The click in WindowsBench.cpp aims at the first one's centre, x 36 and y 64, so the two
        // must change together.
        const HWND button = CreateWindowExW(
            0, L"BUTTON", captions[static_cast<std::size_t>(slot)],
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_MULTILINE, 8 + 72 * slot, 48,
            57, 33, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(firstButton + slot)),
            instance, nullptr);
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    ShowWindow(window, SW_SHOW);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // This handles Tab and arrow keys between the controls; a message it has processed must
        // not be dispatched again.
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    // WM_SETFONT leaves the font with its creator, so it is freed here, once the loop has ended.
    DeleteObject(font);
    return 0;
}
