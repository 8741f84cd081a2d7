// The bar on the Win32 backend, where it meets the system itself: its file watch, the drops
// that other programs post to it, and its choosers.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bar/BarWindow.h"
#include "bar/SlotLauncher.h"
#include "editing/SlotDialogs.h"
#include "launch/ProgramStarter.h"
#include "platform/PathText.h"
#include "platform/Utf16.h"
#include "store/SlotNumber.h"
#include "store/SlotStore.h"
#include "tests/bar/FileWatchSuite.h"
#include "tests/support/LaunchProbe.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/Win32DropFiles.h"
#include "tests/support/Win32Test.h"
#include "toolkit/CommandButton.h"
#include "toolkit/Window.h"
#include "toolkit/WindowToolkit.h"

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

using store::SlotNumber;
using store::SlotStore;
using support::LaunchProbe;
using support::RecordBytes;
using support::ScratchDirectory;
using support::Win32DropFiles;
using namespace std::string_literals;
using namespace std::string_view_literals;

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

// Any program may post a slot button WM_DROPFILES with any value: values that name memory of
// the bar's own, blocks whose file list runs past their end, and lists of what are no real
// local files. The bar survives them all and starts nothing; a real file still starts the
// slot's program afterwards.
TEST_F(Win32BarWindowTest, ForgedDropsPostedToASlotStartNothingAndTheBarSurvives) {
    const auto probe = LaunchProbe::make("probe");
    std::string file(SlotStore::recordOffset(19), '\0');
    RecordBytes::put(file, 3, RecordBytes::field("Probe"));
    RecordBytes::put(file, 11, RecordBytes::field(platform::PathText::utf8(probe)));
    ScratchDirectory::writeFile("C12323.txt", file);
    ScratchDirectory::writeFile("relative.txt", "");
    startBar();
    const HWND slot = control(m_bar->window(), "Command1");

    const auto header = &Win32DropFiles::header;
    const auto wide = &Win32DropFiles::wideBytes;
    std::vector<WPARAM> forged = {0x00140008, 0x00150000, 0x00144848};
    std::vector<HGLOBAL> broken;  // never the bar's to free
    for (const std::string& bytes :
         {header(4096, TRUE) + wide(L"C:\\a.txt\0\0"sv), header(20, TRUE) + wide(L"C:\\a.txt\0"sv),
          header(20, FALSE) + "C:\\a.txt"}) {
        broken.push_back(Win32DropFiles::block(bytes));
        forged.push_back(reinterpret_cast<WPARAM>(broken.back()));
    }
    for (const std::wstring& item : {L"--evil-option=1"s, L"/S"s, L"http://example.invalid/x"s,
                                     L"relative.txt"s, L"C:\\gone.txt"s}) {
        forged.push_back(reinterpret_cast<WPARAM>(Win32DropFiles::list({item})));
    }
    for (const WPARAM value : forged) {
        PostMessageW(slot, WM_DROPFILES, value, 0);
        settle();
        ASSERT_TRUE(IsWindow(slot)) << std::hex << value;
    }
    EXPECT_TRUE(LaunchProbe::staysUnstarted(probe));
    EXPECT_EQ(caption(1), "Probe");
    for (const HGLOBAL memory : broken) {
        GlobalFree(memory);
    }

    const std::wstring real = (m_directory.path() / "relative.txt").wstring();
    PostMessageW(slot, WM_DROPFILES, reinterpret_cast<WPARAM>(Win32DropFiles::list({real})), 0);
    settle();
    const auto started = LaunchProbe::waitForStart(probe);
    ASSERT_TRUE(started.has_value());
    EXPECT_EQ(started->arguments, std::vector{platform::Utf16::toUtf8(real)});
}

// The chooser opens with the focus on Clear every time, however the user left it, so that
// Tab and Return never edit the slot once and clear it the next time; Escape closes it with
// nothing changed and edit mode still on.
TEST_F(Win32BarWindowTest, TheChooserOpensWithTheFocusOnClearAndEscapeClosesIt) {
    startBar();
    editing::SlotDialogs dialogs(toolkit(), m_store, *m_bar);
    m_bar->onEditSlot = [&dialogs](SlotNumber slot) { dialogs.showChooser(slot); };
    const std::string before = ScratchDirectory::readFile("C12323.txt");
    const auto activeWindow = [](std::string_view name) {
        HWND window = nullptr;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while ((window == nullptr || GetActiveWindow() != window) &&
               std::chrono::steady_clock::now() < deadline) {
            settleFor(std::chrono::milliseconds(50));
            window = shown(name);
        }
        return window;
    };
    const auto openChooser = [&] {
        m_bar->setEditMode(bar::EditMode::On);
        m_bar->window().commandButton("Command3").onClick();
        return activeWindow("Form15");
    };

    const HWND chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(GetFocus(), child(chooser, "Command1"));
    press(GetFocus(), VK_TAB);
    ASSERT_EQ(GetFocus(), child(chooser, "Command2"));
    press(GetFocus(), VK_RETURN);
    ASSERT_NE(activeWindow("Form4"), nullptr);
    press(GetFocus(), VK_ESCAPE);
    ASSERT_EQ(m_bar->editMode(), bar::EditMode::Off);

    ASSERT_EQ(openChooser(), chooser);
    EXPECT_EQ(GetFocus(), child(chooser, "Command1"));
    press(GetFocus(), VK_ESCAPE);
    settle();
    EXPECT_FALSE(IsWindowVisible(chooser));
    EXPECT_EQ(m_bar->editMode(), bar::EditMode::On);
    EXPECT_EQ(ScratchDirectory::readFile("C12323.txt"), before);
}

// The chooser stands clear of the bar's frame, so that the bar, which stays usable and may
// come to the front, never covers the chooser's title bar and close box.
TEST_F(Win32BarWindowTest, TheBarNeverCoversAChoosersTitleBar) {
    startBar();
    editing::SlotDialogs dialogs(toolkit(), m_store, *m_bar);
    RECT bar{};
    GetWindowRect(handleOf(m_bar->window()), &bar);
    for (const int slot : {1, 8}) {
        dialogs.showChooser(SlotNumber(slot));
        settleFor(std::chrono::milliseconds(100));
        const HWND chooser = shown(slot == 1 ? "Form12" : "Form26");
        ASSERT_NE(chooser, nullptr) << slot;
        RECT title{};
        GetWindowRect(chooser, &title);
        POINT clientTop{0, 0};
        ClientToScreen(chooser, &clientTop);
        title.bottom = clientTop.y;
        RECT covered{};
        EXPECT_FALSE(IntersectRect(&covered, &title, &bar))
            << "slot " << slot << ": the bar covers " << covered.left << "," << covered.top
            << " to " << covered.right << "," << covered.bottom;
    }
}

}  // namespace

namespace bar_suite {
INSTANTIATE_TYPED_TEST_SUITE_P(Win32, FileWatchSuite, Win32Backend);
}  // namespace bar_suite
