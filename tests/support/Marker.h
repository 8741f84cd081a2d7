#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace support {

// Waits for a file that a started program writes, so tests can see that it ran.
class Marker {
public:
    static constexpr std::chrono::seconds patience{10};

    // The file's content once it has appeared and is complete (ends in a newline).
    static std::optional<std::string> waitFor(const std::filesystem::path& file);
    // True when the file does not appear within a short while.
    static bool staysAbsent(const std::filesystem::path& file);
};

}  // namespace support
