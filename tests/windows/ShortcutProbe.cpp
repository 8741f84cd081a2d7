// Reads and opens a Windows shortcut as the Start menu does, for the installer test:
//
//   shortcut-probe.exe show LNK
//       prints what the shortcut holds, in UTF-8, one "name=value" line each: target=,
//       start-in= (its "Start in" folder) and arguments=
//   shortcut-probe.exe open LNK TITLE
//       opens the shortcut through the shell, waits for a visible top-level window titled
//       TITLE, closes that window and waits for its program to end; prints exit=N with the
//       program's exit status
//   shortcut-probe.exe start-menu NAME TARGET
//       makes the shortcut NAME.lnk to TARGET in the user's Start menu, as an installer does,
//       for the real-window tests; prints its path
//
// Exits with 0 once it has done so, with 1 after a line on the error output where it could
// not, and with 2 for a command line it does not know.
#include <windows.h>

#include <knownfolders.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <wrl/client.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/Utf16.h"

namespace {

using Microsoft::WRL::ComPtr;

// Long enough for any path or command line that Windows passes on.
constexpr int longestText = 32768;
// How long the program may take to show its window, and then to end once it is closed.
constexpr DWORD patienceMs = 30000;
constexpr DWORD pollMs = 50;

int failed(std::string_view what, HRESULT result = S_OK) {
    std::fprintf(stderr, "shortcut-probe: %.*s (0x%08lx)\n", static_cast<int>(what.size()),
                 what.data(), static_cast<unsigned long>(result));
    return 1;
}

void print(std::string_view name, std::wstring_view value) {
    std::printf("%.*s=%s\n", static_cast<int>(name.size()), name.data(),
                platform::Utf16::toUtf8(value).c_str());
}

int show(const wchar_t* lnk) {
    ComPtr<IShellLinkW> link;
    HRESULT result =
        CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&link));
    if (FAILED(result)) {
        return failed("no shell link object", result);
    }
    ComPtr<IPersistFile> file;
    if (result = link.As(&file); FAILED(result)) {
        return failed("the link object cannot load files", result);
    }
    if (result = file->Load(lnk, STGM_READ); FAILED(result)) {
        return failed("cannot read the shortcut", result);
    }
    // As the shortcut stands: resolving could search the disks for a target that moved.
    std::wstring text(longestText, L'\0');
    const auto value = [&text] { return std::wstring_view(text.c_str()); };
    if (result = link->GetPath(text.data(), longestText, nullptr, SLGP_RAWPATH); FAILED(result)) {
        return failed("the shortcut has no target", result);
    }
    print("target", value());
    if (result = link->GetWorkingDirectory(text.data(), longestText); FAILED(result)) {
        return failed("cannot read the \"Start in\" folder", result);
    }
    print("start-in", value());
    if (result = link->GetArguments(text.data(), longestText); FAILED(result)) {
        return failed("cannot read the arguments", result);
    }
    print("arguments", value());
    return 0;
}

HWND visibleWindowTitled(const wchar_t* title) {
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, nullptr, title)) != nullptr) {
        if (IsWindowVisible(window)) {
            return window;
        }
    }
    return nullptr;
}

int open(const wchar_t* lnk, const wchar_t* title) {
    if (visibleWindowTitled(title) != nullptr) {
        return failed("a window of that title is up before the shortcut is opened");
    }
    SHELLEXECUTEINFOW execute{};
    execute.cbSize = sizeof execute;
    execute.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    execute.lpFile = lnk;
    execute.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&execute)) {
        return failed("the shell cannot open the shortcut", HRESULT_FROM_WIN32(GetLastError()));
    }
    HWND window = nullptr;
    for (DWORD waited = 0; (window = visibleWindowTitled(title)) == nullptr; waited += pollMs) {
        if (waited >= patienceMs) {
            return failed("no window of that title showed");
        }
        Sleep(pollMs);
    }
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    const HANDLE process =
        OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (process == nullptr) {
        return failed("cannot follow the window's program", HRESULT_FROM_WIN32(GetLastError()));
    }
    PostMessageW(window, WM_CLOSE, 0, 0);
    DWORD status = STILL_ACTIVE;
    const bool ended = WaitForSingleObject(process, patienceMs) == WAIT_OBJECT_0 &&
                       GetExitCodeProcess(process, &status);
    CloseHandle(process);
    if (!ended) {
        return failed("the program did not end once its window was closed");
    }
    std::printf("exit=%lu\n", static_cast<unsigned long>(status));
    return 0;
}

int startMenu(const wchar_t* name, const wchar_t* target) {
    wchar_t* programs = nullptr;
    HRESULT result = SHGetKnownFolderPath(FOLDERID_Programs, KF_FLAG_CREATE, nullptr, &programs);
    if (FAILED(result)) {
        return failed("no Start menu", result);
    }
    const std::wstring lnk = std::wstring(programs) + L"\\" + name + L".lnk";
    CoTaskMemFree(programs);
    ComPtr<IShellLinkW> link;
    result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&link));
    if (FAILED(result)) {
        return failed("no shell link object", result);
    }
    ComPtr<IPersistFile> file;
    if (result = link.As(&file); FAILED(result)) {
        return failed("the link object cannot save files", result);
    }
    if (result = link->SetPath(target); FAILED(result)) {
        return failed("the target cannot be set", result);
    }
    if (result = file->Save(lnk.c_str(), TRUE); FAILED(result)) {
        return failed("cannot save the shortcut", result);
    }
    print("shortcut", lnk);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring_view command = argc > 1 ? argv[1] : L"";
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {
        return failed("no COM");
    }
    int status = 2;
    if (command == L"show" && argc == 3) {
        status = show(argv[2]);
    } else if (command == L"open" && argc == 4) {
        status = open(argv[2], argv[3]);
    } else if (command == L"start-menu" && argc == 4) {
        status = startMenu(argv[2], argv[3]);
    } else {
        std::fputs("usage: shortcut-probe.exe show LNK | open LNK TITLE | start-menu NAME TARGET\n",
                   stderr);
    }
    CoUninitialize();
    return status;
}
