#include "launch/ProgramStarter.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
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

// The first word, as startProgram splits the command line.
std::string ProgramStarter::firstWordOf(std::string_view commandLine) {
    const std::vector<std::string> words = CommandLine::split(commandLine);
    return words.empty() ? std::string() : words.front();
}

namespace {

std::unexpected<std::error_code> failure(std::errc code) {
    return std::unexpected(std::make_error_code(code));
}

// RAII for the spawn attributes.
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

// The folders that PATH names, or the system's default ones when it is unset.
std::string searchFolders() {
    if (const char* path = std::getenv("PATH"); path != nullptr) {
        return path;
    }
    std::string folders(confstr(_CS_PATH, nullptr, 0), '\0');
    if (folders.empty()) {
        return "/bin:/usr/bin";
    }
    confstr(_CS_PATH, folders.data(), folders.size());
    folders.pop_back();  // its terminating NUL
    return folders;
}

// Why the path is no file to start, as starting it would tell: 0 for an executable file.
int notExecutableReason(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        return errno == EACCES ? EACCES : ENOENT;
    }
    if (!S_ISREG(status.st_mode) || faccessat(AT_FDCWD, path.c_str(), X_OK, AT_EACCESS) != 0) {
        return EACCES;
    }
    return 0;
}

// The first executable file of that name in a folder on PATH. An empty entry of PATH, or a
// relative one such as ".", means the current folder or one below it, so it is skipped: a bare
// name never runs a file that happens to lie in the bar's folder. As with the system's own
// search, a file found but not executable gives EACCES if nothing better turns up.
std::expected<std::string, std::error_code> programOnPath(std::string_view name) {
    const std::string folders = searchFolders();
    int failure = ENOENT;
    for (std::string_view rest = folders; !rest.empty();) {
        const std::size_t end = std::min(rest.find(':'), rest.size());
        const std::string_view folder = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (!folder.starts_with('/')) {
            continue;
        }
        std::string candidate = std::string(folder) + '/' + std::string(name);
        const int reason = notExecutableReason(candidate);
        if (reason == 0) {
            return candidate;
        }
        if (reason == EACCES) {
            failure = EACCES;
        }
    }
    return std::unexpected(std::error_code(failure, std::generic_category()));
}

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

// A program name with a "/" is a path, relative ones included, and any other one is looked up.
std::expected<std::string, std::error_code> programFile(const std::string& program) {
    if (program.contains('/')) {
        return program;
    }
    return programOnPath(program);
}

std::expected<void, std::error_code> spawn(const std::vector<std::string>& words,
                                           std::string_view startupId) {
    const std::vector<char*> argv = pointersTo(words);
    const std::vector<std::string> environment = environmentFor(startupId);
    const std::vector<char*> envp = pointersTo(environment);

    const auto program = programFile(words.front());
    if (!program) {
        return std::unexpected(program.error());
    }
    const SpawnAttributes attributes;
    pid_t child = 0;
    // glibc reports a failed exec (missing, not executable, not a program) as the result.
    const int result =
        posix_spawn(&child, program->c_str(), nullptr, attributes.get(), argv.data(), envp.data());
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
// its own, so nothing asks for them here.
std::expected<void, std::error_code> ProgramStarter::startProgram(
    std::string_view commandLine, const StartOptions& options) const {
    std::vector<std::string> words;
    if (runsAsOneFile(commandLine)) {
        words.emplace_back(commandLine);
    } else {
        words = CommandLine::split(commandLine);
    }
    if (words.empty() || words.front().empty()) {
        return failure(std::errc::no_such_file_or_directory);
    }
    words.insert(words.end(), options.extraArguments.begin(), options.extraArguments.end());
    return spawn(words, options.startupId);
}

}  // namespace launch
