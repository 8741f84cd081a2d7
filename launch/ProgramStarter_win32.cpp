#include "launch/ProgramStarter.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "launch/ProgramTrust.h"
#include "launch/WindowsCommandLine.h"
#include "launch/WindowsProgramLookup.h"
#include "platform/Utf16.h"
#include "platform/WindowsErrorCategory.h"
#include "store/PathReading.h"

namespace launch {

namespace {

// The longest command line that CreateProcessW passes on whole, its terminating NUL aside.
constexpr std::size_t longestCommandLine = 32766;
// The longest command that the command interpreter reads.
constexpr std::size_t longestInterpreterCommand = 8191;

std::unexpected<std::error_code> failure(std::errc code) {
    return std::unexpected(std::make_error_code(code));
}

std::unexpected<std::error_code> lastError() {
    return std::unexpected(platform::WindowsErrorCategory::lastError());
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

// The program file by its full path, and the command line it gets.
struct Launch {
    std::wstring application;
    std::wstring commandLine;
};

bool holdsNul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

// How many quotes, backslashes and blanks, the characters that split a command line, the
// text holds in the ANSI code page, converted with the flags; nothing where it cannot be.
std::optional<std::ptrdiff_t> ansiSeparators(std::wstring_view text, DWORD flags) {
    const int size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(CP_ACP, flags, text.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, flags, text.data(), size, bytes.data(), length, nullptr, nullptr);
    return std::ranges::count_if(
        bytes, [](char c) { return c == '"' || c == '\\' || c == ' ' || c == '\t'; });
}

// A program that reads its command line in the ANSI code page gets it with best fit, which
// puts a look-alike where the code page lacks a character: '"' for a full-width quote. Where
// a look-alike is a quote, backslash or blank, that program would split its command line
// otherwise than the bar joined it. The exact conversion puts "?" there instead.
bool bestFitSplitsOtherwise(std::wstring_view commandLine) {
    if (commandLine.empty() || GetACP() == CP_UTF8) {
        return false;  // UTF-8 has every character, and no best fit
    }
    const auto bestFit = ansiSeparators(commandLine, 0);
    const auto exact = ansiSeparators(commandLine, WC_NO_BEST_FIT_CHARS);
    return bestFit != exact;
}

// A program that is no batch file gets its command line as it is.
std::expected<Launch, std::error_code> directLaunch(std::wstring application,
                                                    std::wstring commandLine) {
    if (bestFitSplitsOtherwise(commandLine)) {
        return failure(std::errc::invalid_argument);
    }
    return Launch{std::move(application), std::move(commandLine)};
}

// The interpreter takes the text after /c, drops its outer quotes and runs the rest. Its
// batch file reads each argument with the quotes still on, and no backslash escapes, so
// every argument is quoted plainly; a text that the interpreter would change even inside
// quotes cannot be passed at all, and neither can such a batch path.
std::expected<Launch, std::error_code> launchOfBatchFile(const std::wstring& file,
                                                         std::span<const std::string> arguments) {
    const std::string path = platform::Utf16::toUtf8(file);
    if (!WindowsCommandLine::isSafeForBatch(path) ||
        !std::ranges::all_of(arguments, WindowsCommandLine::isSafeForBatch)) {
        return failure(std::errc::invalid_argument);
    }
    std::wstring interpreter = commandInterpreter();
    if (interpreter.empty()) {
        return lastError();
    }
    std::string batchLine = '"' + path + '"';
    for (const std::string& argument : arguments) {
        batchLine += " \"" + argument + '"';
    }
    const std::wstring command = L"\"" + platform::Utf16::fromUtf8(batchLine) + L"\"";
    if (command.size() > longestInterpreterCommand) {
        return failure(std::errc::value_too_large);
    }
    std::wstring commandLine = L"\"" + interpreter + L"\" /c " + command;
    return Launch{std::move(interpreter), std::move(commandLine)};
}

// A file that exists runs as it is: it is the application, by its full path as Windows opens
// it, and its quoted path is the command line, followed by the further arguments as the
// program reads them back.
std::expected<Launch, std::error_code> launchOfFile(std::wstring application, std::string_view file,
                                                    std::span<const std::string> arguments) {
    if (WindowsProgramLookup::isBatchFile(application)) {
        return launchOfBatchFile(application, arguments);
    }
    std::vector<std::string> words{std::string(file)};
    words.insert(words.end(), arguments.begin(), arguments.end());
    const auto joined = WindowsCommandLine::join(words);
    if (!joined) {
        return failure(std::errc::invalid_argument);
    }
    return directLaunch(std::move(application), platform::Utf16::fromUtf8(*joined));
}

// Any other text is a command line as Windows splits it, with no shell, and the further
// arguments follow it. Its program, found as Windows would find it but never in the current
// folder, is started by its full path. One that is a batch file is refused, since the
// interpreter would get the whole text.
std::expected<Launch, std::error_code> launchOfCommandLine(std::wstring program,
                                                           std::string_view text,
                                                           std::span<const std::string> arguments) {
    std::string line(text);
    for (const std::string& argument : arguments) {
        if (holdsNul(argument)) {
            return failure(std::errc::invalid_argument);
        }
        line += ' ' + WindowsCommandLine::quoteArgument(argument);
    }
    if (WindowsProgramLookup::isBatchFile(program)) {
        return failure(std::errc::invalid_argument);
    }
    return directLaunch(std::move(program), platform::Utf16::fromUtf8(line));
}

// A bare name is looked up, never taken from the current folder, even where a file there has
// that name.
bool runsAsOneFile(const std::wstring& text) {
    std::error_code ignored;  // a path that cannot be examined is simply not a file
    return !WindowsProgramLookup::isBareName(text) && std::filesystem::exists(text, ignored);
}

// A normal window with the focus, the bar's current folder, and the error mode Windows gives
// any program rather than the bar's own. The system shows its busy cursor until the program
// shows a window, so a click is seen to have done something.
std::expected<void, std::error_code> startProcess(const std::wstring& application,
                                                  std::wstring commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_FORCEONFEEDBACK;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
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

// The whole text runs as one file where it names one; any other text is a command line.
LaunchPlan ProgramStarter::planOf(const store::PathReading& reading,
                                  std::span<const std::string> extraArguments) {
    LaunchPlan plan;
    plan.reading = reading;
    plan.failure = std::make_error_code(std::errc::no_such_file_or_directory);
    const std::string& text = reading.text;
    if (holdsNul(text)) {
        plan.state = PlanState::Refused;
        plan.failure = std::make_error_code(std::errc::invalid_argument);
        return plan;
    }
    const std::wstring wide = platform::Utf16::fromUtf8(text);
    const bool oneFile = runsAsOneFile(wide);
    WindowsProgramLookup::Found found;
    if (oneFile) {
        found.file = WindowsProgramLookup::fullPathOf(wide);
    } else {
        found = WindowsProgramLookup::programOf(wide);
    }
    plan.program = platform::Utf16::toUtf8(found.file ? *found.file : found.firstWord);
    plan.binaryName = LaunchPlan::fileNameOf(plan.program);
    if (!found.file) {
        return plan;
    }
    plan.batchFile = WindowsProgramLookup::isBatchFile(*found.file);
    plan.ambiguous = found.bySplitting;
    if (plan.ambiguous) {
        if (auto distrust = ProgramTrust::distrust(*found.file)) {
            plan.state = PlanState::Untrusted;
            plan.distrust = std::move(distrust);
            return plan;
        }
    }
    auto launch = oneFile ? launchOfFile(*found.file, text, extraArguments)
                          : launchOfCommandLine(*found.file, text, extraArguments);
    if (launch && launch->commandLine.size() > longestCommandLine) {
        launch = failure(std::errc::argument_list_too_long);
    }
    if (!launch) {
        plan.state = PlanState::Refused;
        plan.failure = launch.error();
        return plan;
    }
    plan.state = PlanState::Ready;
    plan.application = std::move(launch->application);
    plan.arguments = {std::move(launch->commandLine)};
    return plan;
}

std::expected<void, std::error_code> ProgramStarter::start(const LaunchPlan& plan,
                                                           std::string_view /*startupId*/) const {
    if (const auto ready = plan.readiness(); !ready) {
        return ready;
    }
    return startProcess(plan.application, plan.arguments.front());
}

}  // namespace launch
