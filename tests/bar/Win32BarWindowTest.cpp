// The bar on the Win32 backend, where it meets the system itself.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "tests/bar/FileWatchSuite.h"
#include "tests/support/Win32Test.h"

namespace {

// The Win32 backend's file watch, fed by the system's change notices.
class Win32Backend : public support::Win32Test {
protected:
    static bool waitUntil(const std::function<bool()>& holds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!holds() && std::chrono::steady_clock::now() < deadline) {
            settle();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return holds();
    }
    static void replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
        ASSERT_TRUE(MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING));
    }
};

}  // namespace

namespace bar_suite {
INSTANTIATE_TYPED_TEST_SUITE_P(Win32, FileWatchSuite, Win32Backend);
}  // namespace bar_suite
