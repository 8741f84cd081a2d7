/*
 * Makes a program that records its own start in a note file, then waits for that note and parses
 * it into arguments and startup id. Tests call forget() between two starts, or the old note would
 * answer for the new one.
 */
#include "tests/support/LaunchProbe.h"

#include <sstream>

#include "tests/support/Marker.h"
#include "tests/support/ScratchDirectory.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace support {

namespace {

namespace fs = std::filesystem;

// The suffix is added to the whole name, so probe.exe gives probe.exe.started.
fs::path noteOf(const fs::path& program) {
    return fs::path(program.native() + fs::path(".started").native());
}

#ifdef _WIN32

fs::path markerProgram() {
    std::wstring self(32768, L'\0');
    self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    return fs::path(self).parent_path() / L"marker-program.exe";
}

#endif

}  // namespace

fs::path LaunchProbe::make(const fs::path& where) {
    // Made absolute so that the returned path still holds after a change of directory.
    fs::path program = fs::absolute(where);
#ifdef _WIN32
    program += L".exe";
    fs::copy_file(markerProgram(), program, fs::copy_options::overwrite_existing);
    return program;
#else
    // The note is written under another name and then moved, so a waiting test cannot read half of
    // it.
    ScratchDirectory::writeScript(program,
                                  "{ echo \"arguments=$#\"\n"
                                  "  for argument in \"$@\"; do echo \"argument=$argument\"; done\n"
                                  "  echo \"startup-id=$DESKTOP_STARTUP_ID\"\n"
                                  "} > \"$0.part\" && mv \"$0.part\" \"$0.started\"");
    return program;
#endif
}

std::optional<LaunchProbe::Start> LaunchProbe::waitForStart(const fs::path& program) {
    const auto note = Marker::waitFor(noteOf(program));
    if (!note) {
        return std::nullopt;
    }
    Start start;
    std::istringstream lines(*note);
    for (std::string line; std::getline(lines, line);) {
        // The line with the argument count starts with arguments= and matches neither prefix.
        // Cutting at the first equals sign keeps later ones: argument=a=b gives a=b.
        if (line.starts_with("argument=")) {
            start.arguments.push_back(line.substr(line.find('=') + 1));
        } else if (line.starts_with("startup-id=")) {
            start.startupId = line.substr(line.find('=') + 1);
        }
    }
    return start;
}

void LaunchProbe::forget(const fs::path& program) { fs::remove(noteOf(program)); }

bool LaunchProbe::staysUnstarted(const fs::path& program) {
    return Marker::staysAbsent(noteOf(program));
}

}  // namespace support
