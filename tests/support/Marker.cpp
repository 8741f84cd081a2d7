/*
 * Polls the file system every 20 milliseconds until a deadline on the steady clock. One wait ends
 * early once the file is there in full, the other as soon as the file shows up at all.
 */
#include "tests/support/Marker.h"

#include <thread>

#include "tests/support/ScratchDirectory.h"

namespace support {

namespace {

constexpr std::chrono::milliseconds pollInterval{20};
constexpr std::chrono::milliseconds absenceWindow{500};

}  // namespace

std::optional<std::string> Marker::waitFor(const std::filesystem::path& file) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < deadline) {
        if (std::filesystem::exists(file)) {
            std::string content = ScratchDirectory::readFile(file);
            // A file without its last newline may still be being written, so it is read again at
            // the next poll: "ab" is retried, "ab\n" is returned.
            if (!content.empty() && content.back() == '\n') {
                return content;
            }
        }
        std::this_thread::sleep_for(pollInterval);
    }
    return std::nullopt;
}

bool Marker::staysAbsent(const std::filesystem::path& file) {
    const auto deadline = std::chrono::steady_clock::now() + absenceWindow;
    while (std::chrono::steady_clock::now() < deadline) {
        if (std::filesystem::exists(file)) {
            return false;
        }
        std::this_thread::sleep_for(pollInterval);
    }
    return true;
}

}  // namespace support
