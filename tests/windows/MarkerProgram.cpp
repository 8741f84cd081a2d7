// A program for the program-start tests to start. Beside itself, in a file named after it
// with ".started" added, it notes how it was started; the file is complete once it appears:
//
//   arguments=N            then one "argument=..." line for each, in UTF-8
//   directory=FOLDER       its current folder
//   show=N                 the window style it was asked to show, or -1 for none
//   feedback=0|1           whether the system shows the busy cursor until it shows a window
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <string_view>

namespace {

std::string utf8(std::wstring_view text) {
    const int size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

std::wstring ownPath() {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path;
}

std::wstring currentFolder() {
    std::wstring folder(32768, L'\0');
    folder.resize(GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));
    return folder;
}

}  // namespace

int main() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::string note = "arguments=" + std::to_string(count > 0 ? count - 1 : 0) + "\n";
    for (int i = 1; i < count; ++i) {
        note += "argument=" + utf8(arguments[i]) + "\n";
    }
    LocalFree(arguments);
    note += "directory=" + utf8(currentFolder()) + "\n";
    STARTUPINFOW startup{};
    GetStartupInfoW(&startup);
    const int show = (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : -1;
    note += "show=" + std::to_string(show) + "\n";
    note += std::string("feedback=") +
            ((startup.dwFlags & STARTF_FORCEONFEEDBACK) != 0 ? "1" : "0") + "\n";

    const std::wstring part = ownPath() + L".part";
    const HANDLE file = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return 1;
    }
    DWORD written = 0;
    const BOOL wrote =
        WriteFile(file, note.data(), static_cast<DWORD>(note.size()), &written, nullptr);
    CloseHandle(file);
    if (!wrote || written != note.size()) {
        return 1;
    }
    return MoveFileExW(part.c_str(), (ownPath() + L".started").c_str(), MOVEFILE_REPLACE_EXISTING)
               ? 0
               : 1;
}
