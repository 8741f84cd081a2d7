#include "toolkit/ProgramStarter.h"

#include <filesystem>
#include <string>
#include <vector>

#include "toolkit/CommandLine.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <spawn.h>
#include <sys/types.h>
#include <csignal>
#endif

#ifndef _WIN32
extern char** environ;
#endif

namespace toolkit {

namespace {

bool namesExistingFile(std::string_view text) {
    std::error_code ignored;  // a path that cannot be examined is simply not a file
    const std::u8string utf8(text.begin(), text.end());
    return std::filesystem::exists(std::filesystem::path(utf8), ignored);
}

std::unexpected<std::error_code> failure(std::errc code) {
    return std::unexpected(std::make_error_code(code));
}

}  // namespace

#ifdef _WIN32

namespace {

std::wstring widen(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

bool isBatchFile(const std::wstring& path) {
    const std::wstring extension = std::filesystem::path(path).extension().wstring();
    return _wcsicmp(extension.c_str(), L".bat") == 0 || _wcsicmp(extension.c_str(), L".cmd") == 0;
}

// A file that exists runs as it is: its path alone, quoted, is the whole command line.
// Batch files go through the command interpreter, which is how Windows runs them.
std::wstring commandFor(const std::wstring& file) {
    if (isBatchFile(file)) {
        return L"cmd.exe /c \"\"" + file + L"\"\"";
    }
    return L"\"" + file + L"\"";
}

}  // namespace

void ProgramStarter::prepareProcess() {}

std::expected<void, std::error_code> ProgramStarter::startProgram(std::string_view commandLine,
                                                                  WindowStyle style) const {
    if (commandLine.empty()) {
        return failure(std::errc::invalid_argument);
    }
    std::wstring command = widen(commandLine);
    if (namesExistingFile(commandLine)) {
        command = commandFor(command);
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = style == WindowStyle::NormalWithFocus ? SW_SHOWNORMAL : SW_SHOWDEFAULT;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return std::unexpected(
            std::error_code(static_cast<int>(GetLastError()), std::system_category()));
    }
    // The started program is not kept track of.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return {};
}

#else

namespace {

// RAII for the two spawn attribute objects.
class SpawnAttributes {
public:
    SpawnAttributes() {
        posix_spawnattr_init(&m_attributes);
        // A session of its own: closing the bar, or its terminal, does not end the program.
        // Signal settings the bar made for itself are not passed on.
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGCHLD);
        sigaddset(&defaults, SIGXFSZ);
        sigaddset(&defaults, SIGPIPE);
        posix_spawnattr_setsigdefault(&m_attributes, &defaults);
        sigset_t noneBlocked;
        sigemptyset(&noneBlocked);
        posix_spawnattr_setsigmask(&m_attributes, &noneBlocked);
        posix_spawnattr_setflags(
            &m_attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    ~SpawnAttributes() { posix_spawnattr_destroy(&m_attributes); }

    const posix_spawnattr_t* get() const { return &m_attributes; }

private:
    posix_spawnattr_t m_attributes{};
};

enum class Lookup { ExactPath, SearchPath };

std::expected<void, std::error_code> spawn(const std::vector<std::string>& words, Lookup lookup) {
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (const std::string& word : words) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);

    const SpawnAttributes attributes;
    pid_t child = 0;
    // glibc reports a failed exec (missing, not executable, not a program) as the result.
    const int result =
        lookup == Lookup::ExactPath
            ? posix_spawn(&child, argv[0], nullptr, attributes.get(), argv.data(), environ)
            : posix_spawnp(&child, argv[0], nullptr, attributes.get(), argv.data(), environ);
    if (result != 0) {
        return std::unexpected(std::error_code(result, std::generic_category()));
    }
    return {};
}

}  // namespace

void ProgramStarter::prepareProcess() {
    // Started programs are never waited for; with SIGCHLD ignored the system reaps them,
    // so none is left behind as a zombie.
    std::signal(SIGCHLD, SIG_IGN);
}

// A desktop program on X11 or Wayland comes up in its normal state and takes the focus on
// its own, so the window style needs nothing further here.
std::expected<void, std::error_code> ProgramStarter::startProgram(std::string_view commandLine,
                                                                  WindowStyle /*style*/) const {
    // A bare name is a program on PATH, never a file of that name in the current folder.
    if (commandLine.contains('/') && namesExistingFile(commandLine)) {
        return spawn({std::string(commandLine)}, Lookup::ExactPath);
    }
    const std::vector<std::string> words = CommandLine::split(commandLine);
    if (words.empty() || words.front().empty()) {
        return failure(std::errc::no_such_file_or_directory);
    }
    return spawn(words, Lookup::SearchPath);
}

#endif

}  // namespace toolkit
