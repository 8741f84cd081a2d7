#include "bar/BarWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bar/SlotLauncher.h"
#include "store/SlotStore.h"
#include "tests/fake/FakeToolkit.h"
#include "tests/fake/FakeWindow.h"
#include "tests/support/LaunchProbe.h"
#include "tests/support/PathText.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/ScratchDirectory.h"
#include "toolkit/ProgramStarter.h"

namespace {

using bar::BarWindow;
using bar::EditMode;
using store::SlotNumber;
using store::SlotStore;
using support::LaunchProbe;
using support::PathText;
using support::RecordBytes;
using support::ScratchDirectory;
using toolkit::CheckState;
using toolkit::WindowState;
namespace fs = std::filesystem;

class BarWindowTest : public ::testing::Test {
protected:
    ~BarWindowTest() override { m_bar.reset(); }

    void startBar() {
        m_bar = std::make_unique<BarWindow>(m_toolkit, m_store, m_launcher);
        m_bar->onEditSlot = [this](SlotNumber slot) { m_choosersShown.push_back(slot.value()); };
        m_bar->show();
    }

    fake::FakeWindow& form() { return m_toolkit.window("Form1"); }
    fake::FakeCommandButton& slotButton(int slot) {
        return form().commandButton("Command" + std::to_string(slot));
    }
    fake::FakeCheckBox& editBox() { return form().checkBox("Check1"); }

    // Puts a name and a path into a record file.
    static void prepareSlot(std::string& file, int slot, std::string_view name,
                            std::string_view path) {
        RecordBytes::put(file, slot + 2, name);
        RecordBytes::put(file, slot + 10, path);
    }

    ScratchDirectory m_directory;
    fake::FakeToolkit m_toolkit;
    const SlotStore m_store;
    const toolkit::ProgramStarter m_starter{};
    const bar::SlotLauncher m_launcher{m_store, m_starter, m_toolkit.launchFeedback()};
    std::unique_ptr<BarWindow> m_bar;
    std::vector<int> m_choosersShown;
};

TEST_F(BarWindowTest, FirstStartInAnEmptyDirectory) {
    startBar();
    EXPECT_EQ(form().caption(), "Vornic Bar ");
    EXPECT_TRUE(form().isVisible());
    EXPECT_EQ(form().state(), WindowState::Normal);
    EXPECT_EQ(editBox().shownCaption(), "Check box and select a Vornic Button to edit.");
    EXPECT_EQ(editBox().value(), CheckState::Unchecked);
    for (int slot = 1; slot <= 8; ++slot) {
        EXPECT_EQ(slotButton(slot).caption(), "") << slot;
    }
    ASSERT_TRUE(fs::exists("C12323.txt"));
    EXPECT_EQ(fs::file_size("C12323.txt"), 0u);
}

TEST_F(BarWindowTest, CaptionsComeFromTheStoredNames) {
    std::string file(SlotStore::recordOffset(19), '\0');
    prepareSlot(file, 1, RecordBytes::field("Editor"), "");
    prepareSlot(file, 2, std::string(20, ' '), std::string(20, ' '));
    prepareSlot(file, 3, "\x7f\x00garbage", "");
    prepareSlot(file, 4, RecordBytes::field("Twenty characters!!!"), "");
    prepareSlot(file, 5, RecordBytes::field(" Tom & Jerry "), "");
    ScratchDirectory::writeFile("C12323.txt",
                                file.substr(0, SlotStore::recordOffset(10)) +
                                    RecordBytes::field("truncated").substr(0, 4));  // slot 8
    startBar();

    const struct {
        int slot;
        const char* caption;
    } cases[] = {
        {1, "Editor"},
        {2, ""},  // cleared in an earlier run
        {3, ""},  // length beyond what a record holds
        {4, "Twenty characters!!!"},
        {5, " Tom & Jerry "},
        {6, ""},
        {7, ""},
        {8, ""},  // cut short by the end of the file
    };
    for (const auto& c : cases) {
        EXPECT_EQ(slotButton(c.slot).caption(), c.caption) << c.slot;
    }
}

TEST_F(BarWindowTest, EditModeOpensChoosersAndLaunchesNothing) {
    std::string file(SlotStore::recordOffset(19), '\0');
    const fs::path probe = LaunchProbe::make("probe");
    prepareSlot(file, 3, RecordBytes::field("Probe"), RecordBytes::field(PathText::utf8(probe)));
    ScratchDirectory::writeFile("C12323.txt", file);
    startBar();

    editBox().click();
    EXPECT_EQ(m_bar->editMode(), EditMode::On);
    slotButton(3).click();
    slotButton(5).click();
    EXPECT_EQ(m_choosersShown, (std::vector<int>{3, 5}));
    EXPECT_EQ(editBox().value(), CheckState::Checked);
    EXPECT_EQ(form().state(), WindowState::Normal);
    EXPECT_TRUE(LaunchProbe::staysUnstarted(probe));

    editBox().click();  // unchecked by hand: the buttons launch again
    slotButton(3).click();
    EXPECT_TRUE(LaunchProbe::waitForStart(probe).has_value());
    EXPECT_EQ(m_choosersShown.size(), 2u);
    EXPECT_EQ(form().state(), WindowState::Minimized);
    EXPECT_EQ(ScratchDirectory::readFile("C12323.txt"), file);  // a launch writes nothing
}

TEST_F(BarWindowTest, SlotsWithoutAProgramLaunchNothingAndLeaveTheBarAsItIs) {
    std::string file(SlotStore::recordOffset(19), '\0');
    ScratchDirectory::writeFile("notes.txt", "not a program\n");
    prepareSlot(file, 1, RecordBytes::field("Never"), RecordBytes::field(""));
    prepareSlot(file, 2, std::string(20, ' '), std::string(20, ' '));
    prepareSlot(file, 3, RecordBytes::field("Text"),
                RecordBytes::field(PathText::utf8(m_directory.path() / "notes.txt")));
    prepareSlot(file, 4, RecordBytes::field("Gone"), RecordBytes::field("/nonexistent/program"));
    ScratchDirectory::writeFile("C12323.txt", file.substr(0, SlotStore::recordOffset(15)));
    startBar();

    for (const int slot : {1, 2, 3, 4, 5, 8}) {
        slotButton(slot).click();
        EXPECT_EQ(form().state(), WindowState::Normal) << slot;
        EXPECT_TRUE(form().isVisible()) << slot;
    }
    EXPECT_EQ(m_bar->editMode(), EditMode::Off);
}

TEST_F(BarWindowTest, ClosingTheBarEndsTheProgram) {
    startBar();
    form().clickCloseBox();
    EXPECT_TRUE(m_toolkit.hasQuit());
    EXPECT_EQ(m_toolkit.run(), 0);
}

}  // namespace
