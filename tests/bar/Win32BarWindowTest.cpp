// The bar on the Win32 backend, where it meets the system itself.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "bar/BarWindow.h"
#include "bar/SlotLauncher.h"
#include "launch/ProgramStarter.h"
#include "platform/PathText.h"
#include "store/SlotNumber.h"
#include "store/SlotStore.h"
#include "tests/support/FieldWriter.h"
#include "tests/support/LaunchProbe.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/Win32Test.h"
#include "toolkit/CommandButton.h"
#include "toolkit/Window.h"
#include "toolkit/WindowToolkit.h"

namespace {

using store::SlotNumber;
using store::SlotStore;
using support::FieldWriter;
using support::LaunchProbe;
using support::RecordBytes;
using support::ScratchDirectory;

class Win32BarWindowTest : public support::Win32Test {
protected:
    ~Win32BarWindowTest() override { m_bar.reset(); }

    void startBar() {
        m_bar = std::make_unique<bar::BarWindow>(toolkit(), m_store, m_launcher);
        m_bar->show();
        settle();
    }
    std::string caption(int slot) {
        return m_bar->window().commandButton("Command" + std::to_string(slot)).caption();
    }
    // Handles messages, and the news of the file, until the slot shows the caption.
    bool captionComes(int slot, const std::string& wanted) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (caption(slot) != wanted && std::chrono::steady_clock::now() < deadline) {
            settle();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return caption(slot) == wanted;
    }

    ScratchDirectory m_directory;
    const SlotStore m_store;
    const launch::ProgramStarter m_starter{};
    const bar::SlotLauncher m_launcher{m_store, m_starter, toolkit().launchFeedback()};
    std::unique_ptr<bar::BarWindow> m_bar;
};

// Another program writes a field while the bar runs: the caption follows, and so it does when
// the file is replaced whole. The bar's own reads set nothing off, and it writes nothing.
TEST_F(Win32BarWindowTest, CaptionsFollowWhatAnotherProgramWritesToTheRecordFile) {
    std::string file(SlotStore::recordOffset(19), '\0');
    RecordBytes::put(file, 5, RecordBytes::field("Old"));
    ScratchDirectory::writeFile("C12323.txt", file);
    startBar();
    ASSERT_EQ(caption(3), "Old");

    ASSERT_TRUE(FieldWriter::write("C12323.txt", 5, "Written"));
    EXPECT_TRUE(captionComes(3, "Written"));
    RecordBytes::put(file, 5, RecordBytes::field("Written"));

    RecordBytes::put(file, 6, RecordBytes::field("Replaced"));
    ScratchDirectory::writeFile("C12323.new", file);
    ASSERT_TRUE(MoveFileExW(L"C12323.new", L"C12323.txt", MOVEFILE_REPLACE_EXISTING));
    EXPECT_TRUE(captionComes(4, "Replaced"));
    ASSERT_TRUE(FieldWriter::write("C12323.txt", 7, "After"));
    EXPECT_TRUE(captionComes(5, "After"));
    RecordBytes::put(file, 7, RecordBytes::field("After"));

    m_bar->setSlotCaption(SlotNumber(1), "Unread");
    settleFor(std::chrono::milliseconds(500));
    EXPECT_EQ(caption(1), "Unread") << "the captions were read again unasked";
    EXPECT_EQ(ScratchDirectory::readFile("C12323.txt"), file);
}

// Another program saves the file by renaming the old one away and the new one in: between the
// two, the bar hears that the file went, and must not make it again, or the second rename fails.
TEST_F(Win32BarWindowTest, AProgramThatSavesByRenamingAwayThenInFindsTheNameFree) {
    std::string file(SlotStore::recordOffset(19), '\0');
    RecordBytes::put(file, 5, RecordBytes::field("Old"));
    ScratchDirectory::writeFile("C12323.txt", file);
    startBar();
    ASSERT_EQ(caption(3), "Old");

    RecordBytes::put(file, 5, RecordBytes::field("New"));
    ScratchDirectory::writeFile("C12323.new", file);
    ASSERT_TRUE(MoveFileW(L"C12323.txt", L"C12323.bak"));
    EXPECT_TRUE(captionComes(3, ""));
    settleFor(std::chrono::milliseconds(50));
    EXPECT_TRUE(MoveFileW(L"C12323.new", L"C12323.txt")) << "error " << GetLastError();
    EXPECT_TRUE(captionComes(3, "New"));
    EXPECT_EQ(ScratchDirectory::readFile("C12323.txt"), file);
}

// A file that another program holds locked as the bar starts leaves the captions blank, and no
// news comes when the lock goes. The next click reads them and starts nothing, since its button
// showed no name; the click after it starts the program.
TEST_F(Win32BarWindowTest, ALockedFileIsReadAgainAtTheNextClickWhichStartsNothing) {
    const auto probe = LaunchProbe::make("probe");
    std::string file(SlotStore::recordOffset(19), '\0');
    RecordBytes::put(file, 3, RecordBytes::field("Probe"));
    RecordBytes::put(file, 11, RecordBytes::field(platform::PathText::utf8(probe)));
    ScratchDirectory::writeFile("C12323.txt", file);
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
