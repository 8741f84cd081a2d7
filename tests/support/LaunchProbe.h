#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace support {

// A program for the behaviour tests to start, the same on every system. Started, it notes
// beside itself, in a file named after it with ".started" added, how it was started.
class LaunchProbe {
public:
    struct Start {
        std::vector<std::string> arguments;
        std::string startupId;  // its DESKTOP_STARTUP_ID; empty where the system passes none
    };

    // Makes the program at the path, with the system's program extension added (a shell
    // script on Linux, a copy of the marker program beside the test program on Windows),
    // and returns its path.
    static std::filesystem::path make(const std::filesystem::path& where);
    // How it was started, once it has; nothing when it does not start within Marker's patience.
    static std::optional<Start> waitForStart(const std::filesystem::path& program);
    // Forgets an earlier start, so that the next one can be waited for.
    static void forget(const std::filesystem::path& program);
    // True when it does not start within a short while.
    static bool staysUnstarted(const std::filesystem::path& program);
};

}  // namespace support
