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
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "launch/CommandLine.h"
#include "launch/ProgramTrust.h"
#include "store/PathReading.h"

extern char** environ;

namespace launch {

namespace {

namespace fs = std::filesystem;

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
// the bar was itself started with, which belong to the bar alone. Its entries are the bar's
// own, not copies, and startupEntry, which holds the program's own identifier, must outlive
// it.
std::vector<char*> environmentFor(std::string& startupEntry) {
    std::vector<char*> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (!isStartupVariable(*entry)) {
            entries.push_back(*entry);
        }
    }
    if (!startupEntry.empty()) {
        entries.push_back(startupEntry.data());
    }
    entries.push_back(nullptr);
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

// The program file that a word of a command line names: with a "/" a path, relative ones
// included, which must be there; any other one is looked up.
std::expected<std::string, std::error_code> programFile(const std::string& program) {
    if (program.contains('/')) {
        std::error_code unknown;  // what cannot be examined is left for the start to report
        if (!fs::exists(program, unknown) && !unknown) {
            return failure(std::errc::no_such_file_or_directory);
        }
        return program;
    }
    return programOnPath(program);
}

// One way to take the text: the program it names and the words it gets.
struct TextForm {
    std::string program;
    std::vector<std::string> words;
};

// The text as one file, which needs a "/" so that a bare name is never taken from the current
// folder, and the text as a command line.
std::vector<TextForm> formsOf(std::string_view text) {
    std::vector<TextForm> forms;
    if (text.contains('/')) {
        forms.push_back({std::string(text), {std::string(text)}});
    }
    std::vector<std::string> words = CommandLine::split(text);
    if (!words.empty() && !words.front().empty() &&
        (forms.empty() || words != forms.front().words)) {
        forms.push_back({words.front(), std::move(words)});
    }
    return forms;
}

}  // namespace

void ProgramStarter::prepareProcess() {
    // Started programs are never waited for; with SIGCHLD ignored the system reaps them,
    // so none is left behind as a zombie.
    std::signal(SIGCHLD, SIG_IGN);
}

// Each form of the text is tried in turn, the whole text first: the first whose program is
// there and trusted wins. A program that another user could have planted is never started,
// whichever form found it.
LaunchPlan ProgramStarter::planOf(const store::PathReading& reading,
                                  std::span<const std::string> extraArguments) {
    LaunchPlan plan;
    plan.reading = reading;
    plan.failure = std::make_error_code(std::errc::no_such_file_or_directory);
    const std::vector<TextForm> forms = formsOf(reading.text);
    plan.ambiguous = forms.size() > 1;
    if (!forms.empty()) {
        plan.program = forms.back().program;
    }
    std::optional<LaunchPlan> untrusted;
    for (const TextForm& candidate : forms) {
        auto file = programFile(candidate.program);
        if (!file) {
            if (&candidate == &forms.back()) {
                plan.failure = file.error();
            }
            continue;
        }
        if (auto distrust = ProgramTrust::distrust(*file)) {
            if (!untrusted) {
                untrusted = plan;
                untrusted->state = PlanState::Untrusted;
                untrusted->program = *file;
                untrusted->distrust = std::move(distrust);
            }
            continue;
        }
        plan.state = PlanState::Ready;
        plan.program = *file;
        plan.application = *file;
        plan.arguments = candidate.words;
        plan.arguments.insert(plan.arguments.end(), extraArguments.begin(), extraArguments.end());
        break;
    }
    if (plan.state != PlanState::Ready && untrusted) {
        plan = std::move(*untrusted);
    }
    plan.binaryName = LaunchPlan::fileNameOf(plan.program);
    return plan;
}

// A desktop program on X11 or Wayland comes up in its normal state and takes the focus on
// its own, so nothing asks for them here.
std::expected<void, std::error_code> ProgramStarter::start(const LaunchPlan& plan,
                                                           std::string_view startupId) const {
    if (const auto ready = plan.readiness(); !ready) {
        return ready;
    }
    const std::vector<char*> argv = pointersTo(plan.arguments);
    std::string startupEntry =
        startupId.empty() ? std::string() : "DESKTOP_STARTUP_ID=" + std::string(startupId);
    const std::vector<char*> envp = environmentFor(startupEntry);
    const SpawnAttributes attributes;
    pid_t child = 0;
    // glibc reports a failed exec (missing, not executable, not a program) as the result.
    const int result = posix_spawn(&child, plan.application.c_str(), nullptr, attributes.get(),
                                   argv.data(), envp.data());
    if (result != 0) {
        return std::unexpected(std::error_code(result, std::generic_category()));
    }
    return {};
}

}  // namespace launch
