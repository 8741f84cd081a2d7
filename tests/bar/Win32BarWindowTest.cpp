// The bar on the Win32 backend, where it meets the system itself.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "platform/PathText.h"
#include "tests/bar/FileWatchSuite.h"
#include "tests/support/LaunchProbe.h"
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

using Win32BarWindowTest = bar_suite::FileWatchSuite<Win32Backend>;

// A file that another program holds locked as the bar starts leaves the captions blank, and no
// news comes when the lock goes. The next click reads them and starts nothing, since its button
// showed no name; the click after it starts the program.
TEST_F(Win32BarWindowTest, ALockedFileIsReadAgainAtTheNextClickWhichStartsNothing) {
    using support::LaunchProbe;
    using support::RecordBytes;
    const auto probe = LaunchProbe::make("probe");
    std::string file(store::SlotStore::recordOffset(19), '\0');
    RecordBytes::put(file, 3, RecordBytes::field("Probe"));
    RecordBytes::put(file, 11, RecordBytes::field(platform::PathText::utf8(probe)));
    support::ScratchDirectory::writeFile("C12323.txt", file);
    const HANDLE held = CreateFileW(L"C12323.txt", GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    startBar();
    EXPECT_EQ(caption(1), "");
    CloseHandle(held);
    settleFor(std::chrono::milliseconds(300));
    EXPECT_EQ(caption(1), "") << "news of the file came, so the clicks below would prove nothing";

    const HWND button = control(m_bar->window(), "Command1");
    SendMessageW(button, BM_CLICK, 0, 0);
    settle();
    EXPECT_EQ(caption(1), "Probe");
    EXPECT_TRUE(LaunchProbe::staysUnstarted(probe)) << "a blank button started a program";
    SendMessageW(button, BM_CLICK, 0, 0);
    settle();
    EXPECT_TRUE(LaunchProbe::waitForStart(probe).has_value());
}

}  // namespace

namespace bar_suite {
INSTANTIATE_TYPED_TEST_SUITE_P(Win32, FileWatchSuite, Win32Backend);
}  // namespace bar_suite
