#include "launch/ProgramStarter.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "launch/WindowsCommandLine.h"
#include "platform/PathText.h"
#include "platform/Utf16.h"

namespace launch {

bool ProgramStarter::runsAsOneFile(std::string_view commandLine) {
    return namesExistingFile(commandLine);
}

// The first word as Windows splits a command line; the program name never holds an escape.
std::string ProgramStarter::firstWordOf(std::string_view commandLine) {
    if (commandLine.starts_with('"')) {
        const std::size_t end = commandLine.find('"', 1);
        return std::string(commandLine.substr(1, end == commandLine.npos ? end : end - 1));
    }
    return std::string(commandLine.substr(0, commandLine.find_first_of(" \t")));
}

namespace {

std::unexpected<std::error_code> failure(std::errc code) {
    return std::unexpected(std::make_error_code(code));
}

std::unexpected<std::error_code> lastError() {
    return std::unexpected(
        std::error_code(static_cast<int>(GetLastError()), std::system_category()));
}

bool hasBatchExtension(std::wstring_view path) {
    const std::size_t dot = path.find_last_of(L".\\/");
    if (dot == std::wstring_view::npos || path[dot] != L'.') {
        return false;
    }
    const std::wstring extension(path.substr(dot));
    return _wcsicmp(extension.c_str(), L".bat") == 0 || _wcsicmp(extension.c_str(), L".cmd") == 0;
}

// Windows reads the program of a command line as its quoted first word or, unquoted, as the
// longest text up to a blank that names a file; any of those may be a batch file.
bool startsWithBatchFile(std::wstring_view commandLine) {
    const std::size_t first = commandLine.find_first_not_of(L" \t");
    if (first == std::wstring_view::npos) {
        return false;
    }
    commandLine.remove_prefix(first);
    if (commandLine.front() == L'"') {
        const std::size_t close = commandLine.find(L'"', 1);
        return hasBatchExtension(
            commandLine.substr(1, close == commandLine.npos ? close : close - 1));
    }
    for (std::size_t end = 0; end != std::wstring_view::npos;) {
        end = commandLine.find_first_of(L" \t", end + 1);
        if (hasBatchExtension(commandLine.substr(0, end))) {
            return true;
        }
    }
    return false;
}

std::wstring commandInterpreter() {
    std::wstring folder(MAX_PATH, L'\0');
    const UINT length = GetSystemDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
    if (length == 0 || length >= folder.size()) {
        return {};
    }
    folder.resize(length);
    return folder + L"\\cmd.exe";
}

struct Launch {
    std::wstring application;  // empty: Windows finds the program from the command line
    std::wstring commandLine;
};

bool holdsNul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

// The interpreter takes the text after /c, drops its outer quotes and runs the rest. Its
// batch file reads each argument with the quotes still on, and no backslash escapes, so
// every argument is quoted plainly; a text that the interpreter would change even inside
// quotes cannot be passed at all, and neither can such a batch path.
std::expected<Launch, std::error_code> launchOfBatchFile(std::string_view file,
                                                         std::span<const std::string> arguments) {
    if (!WindowsCommandLine::isSafeForBatch(file) ||
        !std::ranges::all_of(arguments, WindowsCommandLine::isSafeForBatch)) {
        return failure(std::errc::invalid_argument);
    }
    std::wstring interpreter = commandInterpreter();
    if (interpreter.empty()) {
        return lastError();
    }
    std::string batchLine = '"' + std::string(file) + '"';
    for (const std::string& argument : arguments) {
        batchLine += " \"" + argument + '"';
    }
    std::wstring commandLine =
        L"\"" + interpreter + L"\" /c \"" + platform::Utf16::fromUtf8(batchLine) + L"\"";
    return Launch{std::move(interpreter), std::move(commandLine)};
}

// A file that exists runs as it is: it is the application, and its quoted path is the
// command line, followed by the further arguments as the program reads them back.
std::expected<Launch, std::error_code> launchOfFile(std::string_view file,
                                                    std::span<const std::string> arguments) {
    const std::wstring application = platform::Utf16::fromUtf8(file);
    if (hasBatchExtension(application)) {
        return launchOfBatchFile(file, arguments);
    }
    std::vector<std::string> words{std::string(file)};
    words.insert(words.end(), arguments.begin(), arguments.end());
    const auto joined = WindowsCommandLine::join(words);
    if (!joined) {
        return failure(std::errc::invalid_argument);
    }
    return Launch{application, platform::Utf16::fromUtf8(*joined)};
}

// Any other text is a command line as Windows splits it, with no shell, and the further
// arguments follow it. One that would start a batch file, and so the command interpreter
// with the whole text, is refused.
std::expected<Launch, std::error_code> launchOfCommandLine(std::string_view text,
                                                           std::span<const std::string> arguments) {
    std::string line(text);
    for (const std::string& argument : arguments) {
        if (holdsNul(argument)) {
            return failure(std::errc::invalid_argument);
        }
        line += ' ' + WindowsCommandLine::quoteArgument(argument);
    }
    std::wstring commandLine = platform::Utf16::fromUtf8(line);
    if (startsWithBatchFile(commandLine)) {
        return failure(std::errc::invalid_argument);
    }
    return Launch{{}, std::move(commandLine)};
}

// A normal window with the focus, the bar's current folder, and the error mode Windows gives
// any program rather than the bar's own. The system shows its busy cursor until the program
// shows a window, so a click is seen to have done something.
std::expected<void, std::error_code> start(Launch launch) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_FORCEONFEEDBACK;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    const wchar_t* application = launch.application.empty() ? nullptr : launch.application.c_str();
    if (!CreateProcessW(application, launch.commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_DEFAULT_ERROR_MODE, nullptr, nullptr, &startup, &process)) {
        return lastError();
    }
    // Its windows may take the foreground from the bar. The started program is not kept
    // track of, so both handles go at once.
    AllowSetForegroundWindow(process.dwProcessId);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return {};
}

}  // namespace

void ProgramStarter::prepareProcess() {}

std::expected<void, std::error_code> ProgramStarter::startProgram(
    std::string_view commandLine, const StartOptions& options) const {
    if (commandLine.empty()) {
        return failure(std::errc::invalid_argument);
    }
    const auto launch = runsAsOneFile(commandLine)
                            ? launchOfFile(commandLine, options.extraArguments)
                            : launchOfCommandLine(commandLine, options.extraArguments);
    if (!launch) {
        return std::unexpected(launch.error());
    }
    return start(*launch);
}

}  // namespace launch
