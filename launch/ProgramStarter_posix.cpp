#include "launch/ProgramStarter.h"

#include <spawn.h>
#include <sys/types.h>

#include <csignal>
#include <string>
#include <vector>

#include "launch/CommandLine.h"
#include "platform/PathText.h"

extern char** environ;

namespace launch {

// A bare name is a program on PATH, never a file of that name in the current folder.
bool ProgramStarter::runsAsOneFile(std::string_view commandLine) {
    return commandLine.contains('/') && namesExistingFile(commandLine);
}

// The first word as a command line splits; the program name never holds an escape.
std::string ProgramStarter::firstWordOf(std::string_view commandLine) {
    const std::vector<std::string> words = CommandLine::split(commandLine);
    return words.empty() ? std::string() : words.front();
}

namespace {

std::unexpected<std::error_code> failure(std::errc code) {
    return std::unexpected(std::make_error_code(code));
}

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

bool isStartupVariable(std::string_view entry) {
    return entry.starts_with("DESKTOP_STARTUP_ID=") || entry.starts_with("XDG_ACTIVATION_TOKEN=");
}

// The bar's environment for the program, without the startup identifier or activation token
// the bar was itself started with, which belong to the bar alone.
std::vector<std::string> environmentFor(std::string_view startupId) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (!isStartupVariable(*entry)) {
            entries.emplace_back(*entry);
        }
    }
    if (!startupId.empty()) {
        entries.push_back("DESKTOP_STARTUP_ID=" + std::string(startupId));
    }
    return entries;
}

std::vector<char*> pointersTo(const std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (const std::string& text : texts) {
        pointers.push_back(const_cast<char*>(text.c_str()));
    }
    pointers.push_back(nullptr);
    return pointers;
}

std::expected<void, std::error_code> spawn(const std::vector<std::string>& words, Lookup lookup,
                                           std::string_view startupId) {
    const std::vector<char*> argv = pointersTo(words);
    const std::vector<std::string> environment = environmentFor(startupId);
    const std::vector<char*> envp = pointersTo(environment);

    const SpawnAttributes attributes;
    pid_t child = 0;
    // glibc reports a failed exec (missing, not executable, not a program) as the result.
    const int result =
        lookup == Lookup::ExactPath
            ? posix_spawn(&child, argv[0], nullptr, attributes.get(), argv.data(), envp.data())
            : posix_spawnp(&child, argv[0], nullptr, attributes.get(), argv.data(), envp.data());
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

// Nothing is refused before the start but a text that names no program: the system says at
// once whether the rest starts.
std::expected<void, std::error_code> ProgramStarter::check(std::string_view commandLine,
                                                           const StartOptions& /*options*/) const {
    if (!runsAsOneFile(commandLine) && firstWordOf(commandLine).empty()) {
        return failure(std::errc::no_such_file_or_directory);
    }
    return {};
}

// A desktop program on X11 or Wayland comes up in its normal state and takes the focus on
// its own, so the window style needs nothing further here.
std::expected<void, std::error_code> ProgramStarter::startProgram(
    std::string_view commandLine, WindowStyle /*style*/, const StartOptions& options) const {
    std::vector<std::string> words;
    Lookup lookup = Lookup::SearchPath;
    if (runsAsOneFile(commandLine)) {
        words.emplace_back(commandLine);
        lookup = Lookup::ExactPath;
    } else {
        words = CommandLine::split(commandLine);
    }
    if (words.empty() || words.front().empty()) {
        return failure(std::errc::no_such_file_or_directory);
    }
    words.insert(words.end(), options.extraArguments.begin(), options.extraArguments.end());
    return spawn(words, lookup, options.startupId);
}

}  // namespace launch
