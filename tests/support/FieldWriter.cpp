/*
 * Starts the field-writer program from the test program's own folder, waits for it and turns its
 * exit status into a bool. Each system has its own fieldWriter() and run(), and write() joins
 * them. Arguments travel as UTF-8, which the Windows side converts to UTF-16 for the command line.
 */
#include "tests/support/FieldWriter.h"

#include <cerrno>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <csignal>
#endif

namespace support {

namespace {

namespace fs = std::filesystem;

using Arguments = std::vector<std::string>;  // in UTF-8

#ifdef _WIN32

fs::path fieldWriter() {
    std::wstring self(32768, L'\0');
    // The call returns the length without the closing zero, so the buffer shrinks to just the
    // path.
    self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    return fs::path(self).parent_path() / L"field-writer.exe";
}

std::wstring quoted(const std::string& argument) {
    // The quotes keep an argument with spaces whole and let an empty text still arrive as an
    // argument.
    return L"\"" + fs::path(std::u8string(argument.begin(), argument.end())).wstring() + L"\"";
}

bool run(const fs::path& program, const Arguments& arguments) {
    std::wstring line = L"\"" + program.wstring() + L"\"";
    for (const std::string& argument : arguments) {
        line += L" " + quoted(argument);
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, so it gets the string's own buffer.
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                        nullptr, nullptr, &startup, &process)) {
        return false;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    // Stays a failure if the exit code cannot be fetched.
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return status == 0;
}

#else

fs::path fieldWriter() { return fs::read_symlink("/proc/self/exe").parent_path() / "field-writer"; }

// The program's process settings leave its children to the system, and so no status to wait
// for; the test program takes this one back for as long as it runs.
class ChildStatusKept {
public:
    // While SIGCHLD is ignored, waitpid ends with ECHILD, and run() would report failure even for
    // a field that was written.
    ChildStatusKept() { sigaction(SIGCHLD, &m_kept, &m_previous); }
    ~ChildStatusKept() { sigaction(SIGCHLD, &m_previous, nullptr); }
    ChildStatusKept(const ChildStatusKept&) = delete;
    ChildStatusKept& operator=(const ChildStatusKept&) = delete;

private:
    struct sigaction m_kept {};  // the default action
    struct sigaction m_previous {};
};

bool run(const fs::path& program, Arguments arguments) {
    const ChildStatusKept kept;
    // Goes in before the pointers are taken, since inserting moves the strings.
    arguments.insert(arguments.begin(), program.string());
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    int status = 0;
    // A signal may interrupt the wait while the child still runs, so only EINTR leads to another
    // try.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    // A child killed by a signal has no exit status and counts as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

#endif

}  // namespace

bool FieldWriter::write(const fs::path& file, int record, std::string_view text) {
    const std::u8string name = file.u8string();
    return run(fieldWriter(),
               {std::string(name.begin(), name.end()), std::to_string(record), std::string(text)});
}

}  // namespace support
