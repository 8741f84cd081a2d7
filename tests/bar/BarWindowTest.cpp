#include "bar/BarWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bar/BarMessages.h"
#include "bar/SlotLauncher.h"
#include "launch/ProgramStarter.h"
#include "platform/PathText.h"
#include "store/RecordFile.h"
#include "store/SlotStore.h"
#include "tests/WrittenFiles.h"
#include "tests/fake/FakeToolkit.h"
#include "tests/fake/FakeWindow.h"
#include "tests/store/LinuxWrittenSlots.h"
#include "tests/store/WindowsWrittenSlots.h"
#include "tests/support/LaunchProbe.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/ScratchDirectory.h"

#include "tests/support/RecordFileOpens.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>

#include "tests/support/OtherUser.h"
#endif

namespace {

using bar::BarMessages;
using bar::BarWindow;
using bar::EditMode;
using fake::WindowState;
using platform::PathText;
using store::SlotNumber;
using store::SlotStore;
using support::LaunchProbe;
using support::RecordBytes;
using support::ScratchDirectory;
using toolkit::CheckState;
using toolkit::DropAnswer;
using toolkit::DropItems;
using Outcome = fake::FakeLaunchFeedback::Outcome;
using Events = std::vector<std::string>;
namespace fs = std::filesystem;

// A slot's tooltip as the catalogue words it.
std::string program(std::string_view shown, int slot) {
    return BarMessages::slotProgram(shown, bar::ProgramMark::None, SlotNumber(slot));
}
std::string missingProgram(std::string_view shown, int slot) {
    return BarMessages::slotProgram(shown, bar::ProgramMark::NotFound, SlotNumber(slot));
}
std::string emptySlot(int slot) { return BarMessages::emptySlot(SlotNumber(slot)); }

std::string fileNameOf(const fs::path& path) { return PathText::utf8(path.filename()); }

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
    const std::vector<fake::FakeLaunchFeedback::Sequence>& sequences() {
        return m_toolkit.launchFeedback().sequences();
    }

    // The full path of a new file in the scratch folder that is that many characters long.
    std::string fileWithPathLength(std::size_t length) {
        const std::size_t folderLength = PathText::utf8(m_directory.path()).size() + 1;
        EXPECT_LT(folderLength + 8, length) << "the scratch folder's path is too long";
        const std::size_t nameLength = length > folderLength + 8 ? length - folderLength - 4 : 4;
        const fs::path file = m_directory.path() / (std::string(nameLength, 'n') + ".txt");
        ScratchDirectory::writeFile(file, "");
        return PathText::utf8(file);
    }

    // Puts a name and a path into a record file.
    static void prepareSlot(std::string& file, int slot, std::string_view name,
                            std::string_view path) {
        RecordBytes::put(file, slot + 2, name);
        RecordBytes::put(file, slot + 10, path);
    }

    ScratchDirectory m_directory;
    fake::FakeToolkit m_toolkit;
    const SlotStore m_store;
    const launch::ProgramStarter m_starter{};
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

// Another bar or program changes the names: the captions follow, as a restart would show
// them, and reading them again writes nothing. The edit mode and the window stay as they are.
TEST_F(BarWindowTest, CaptionsFollowTheRecordFileWhenItChanges) {
    std::string file(SlotStore::recordOffset(19), '\0');
    prepareSlot(file, 1, RecordBytes::field("Editor"), "");
    prepareSlot(file, 2, RecordBytes::field("Mail"), "");
    ScratchDirectory::writeFile("C12323.txt", file);
    startBar();
    editBox().click();

    prepareSlot(file, 1, RecordBytes::field("Notes"), "");
    prepareSlot(file, 2, std::string(20, ' '), std::string(20, ' '));  // cleared
    prepareSlot(file, 8, RecordBytes::field("Late"), "");
    ScratchDirectory::writeFile("C12323.txt", file);
    EXPECT_EQ(slotButton(1).caption(), "Editor");  // nothing is read before the news
    ASSERT_TRUE(m_toolkit.fileChanged(SlotStore::defaultPath()));

    const std::vector<std::string> expected = {"Notes", "", "", "", "", "", "", "Late"};
    for (int slot = 1; slot <= 8; ++slot) {
        EXPECT_EQ(slotButton(slot).caption(), expected[static_cast<std::size_t>(slot - 1)]) << slot;
    }
    EXPECT_EQ(ScratchDirectory::readFile("C12323.txt"), file);
    EXPECT_EQ(editBox().value(), CheckState::Checked);
    EXPECT_TRUE(form().isVisible());
    EXPECT_EQ(form().state(), WindowState::Normal);

    m_bar.reset();  // a closed bar watches no more
    EXPECT_FALSE(m_toolkit.fileChanged(SlotStore::defaultPath()));
}

// The bar makes the file at its start and never after: a file removed while it runs stays
// removed, with empty captions and tooltips that say so, until another program brings it back,
// and the bar then takes it up again.
TEST_F(BarWindowTest, AFileThatGoesAwayStaysGoneUntilItComesBack) {
    std::string file(SlotStore::recordOffset(19), '\0');
    const fs::path probe = LaunchProbe::make("probe");
    prepareSlot(file, 1, RecordBytes::field("Probe"), RecordBytes::field(PathText::utf8(probe)));
    ScratchDirectory::writeFile("C12323.txt", file);
    startBar();

    fs::rename("C12323.txt", "C12323.bak");  // saved as "rename away, then rename in"
    ASSERT_TRUE(m_toolkit.fileChanged(SlotStore::defaultPath()));
    EXPECT_FALSE(fs::exists("C12323.txt")) << "the bar made the file again";
    EXPECT_EQ(slotButton(1).caption(), "");
    EXPECT_EQ(slotButton(1).tooltip(), BarMessages::unreadableSlot("C12323.txt", SlotNumber(1)));
    slotButton(1).click();
    form().activate();
    EXPECT_FALSE(fs::exists("C12323.txt")) << "the bar made the file again";
    EXPECT_TRUE(sequences().empty());

    fs::rename("C12323.bak", "C12323.txt");
    ASSERT_TRUE(m_toolkit.fileChanged(SlotStore::defaultPath()));
    EXPECT_EQ(slotButton(1).caption(), "Probe");
    slotButton(1).click();
    EXPECT_TRUE(LaunchProbe::waitForStart(probe).has_value());
    EXPECT_EQ(ScratchDirectory::readFile("C12323.txt"), file);
}

// A reading that failed for a passing cause is tried again at the user's next act, though no
// news of the file comes; the act that finds the captions unread starts nothing, since the
// user acted on what the buttons showed then. The next one starts the program.
TEST_F(BarWindowTest, CaptionsThatCouldNotBeReadAreReadAgainBeforeAnythingStarts) {
    std::string file(SlotStore::recordOffset(19), '\0');
    const fs::path probe = LaunchProbe::make("probe");
    prepareSlot(file, 1, RecordBytes::field("Probe"), RecordBytes::field(PathText::utf8(probe)));
    const DropItems files{{PathText::utf8(probe)}, false};
    const struct {
        const char* act;
        std::function<void()> happen;
    } cases[] = {
        {"the user comes back to the bar", [this] { form().activate(); }},
        {"the pointer rests on a button", [this] { (void)slotButton(4).tooltip(); }},
        {"a click", [this] { slotButton(1).click(); }},
        {"a key", [this] { form().pressDigit(1); }},
        {"a drop", [&] { EXPECT_EQ(slotButton(1).drop(files), DropAnswer::Refuse); }},
        {"a click in edit mode",
         [this] {
             editBox().click();
             slotButton(2).click();
             editBox().click();
         }},
    };
    for (const auto& c : cases) {
        // Unreadable as the bar starts, then readable with no news of it.
        fs::remove_all("C12323.txt");
        fs::create_directory("C12323.txt");
        startBar();
        EXPECT_EQ(slotButton(1).caption(), "") << c.act;
        fs::remove("C12323.txt");
        ScratchDirectory::writeFile("C12323.txt", file);
        EXPECT_EQ(slotButton(1).caption(), "") << c.act;

        const std::size_t started = sequences().size();
        c.happen();
        EXPECT_EQ(slotButton(1).caption(), "Probe") << c.act;
        EXPECT_EQ(sequences().size(), started) << c.act << " started the program";
        EXPECT_EQ(form().state(), WindowState::Normal) << c.act;

        slotButton(1).click();
        EXPECT_EQ(sequences().size(), started + 1) << c.act;
        EXPECT_TRUE(LaunchProbe::waitForStart(probe).has_value()) << c.act;
        LaunchProbe::forget(probe);
        m_bar.reset();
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

// The desktop hears of a start before it happens, the program gets the sequence's
// identifier, and the bar minimizes only after the program runs.
TEST_F(BarWindowTest, ALaunchIsAnnouncedThenStartedThenTheBarMinimizes) {
    std::string file(SlotStore::recordOffset(19), '\0');
    const fs::path probe = LaunchProbe::make("probe");
    const fs::path other = LaunchProbe::make("other probe");
    prepareSlot(file, 1, RecordBytes::field("Probe"), RecordBytes::field(PathText::utf8(probe)));
    prepareSlot(file, 2, RecordBytes::field(""), RecordBytes::field(PathText::utf8(other)));
    // A command line: the program is its first word.
    prepareSlot(file, 3, RecordBytes::field(" "),
                RecordBytes::field("\"" + PathText::utf8(probe) + "\" --flag"));
    ScratchDirectory::writeFile("C12323.txt", file);
    startBar();

    slotButton(1).click();
    EXPECT_EQ(m_toolkit.events(),
              (Events{"announce Probe", "started fake-launch-1", "minimize Form1"}));
    const auto started = LaunchProbe::waitForStart(probe);
    ASSERT_TRUE(started.has_value());
    EXPECT_EQ(started->arguments, std::vector<std::string>());
#ifndef _WIN32
    EXPECT_EQ(started->startupId, "fake-launch-1");
#endif
    LaunchProbe::forget(probe);

    slotButton(2).click();  // a blank caption: the program's file name stands for it
    slotButton(3).click();
    ASSERT_EQ(sequences().size(), 3u);
    const struct {
        std::string name;
        std::string binary;
    } expected[] = {
        {"Probe", fileNameOf(probe)},
        {fileNameOf(other), fileNameOf(other)},
        {fileNameOf(probe), fileNameOf(probe)},
    };
    for (std::size_t i = 0; i < sequences().size(); ++i) {
        EXPECT_EQ(sequences()[i].name, expected[i].name) << i;
        EXPECT_EQ(sequences()[i].binary, expected[i].binary) << i;
        EXPECT_EQ(sequences()[i].outcome, Outcome::Started) << i;
    }
    EXPECT_TRUE(LaunchProbe::waitForStart(other).has_value());
    const auto withFlag = LaunchProbe::waitForStart(probe);
    ASSERT_TRUE(withFlag.has_value());
    EXPECT_EQ(withFlag->arguments, std::vector<std::string>{"--flag"});
}

#ifndef _WIN32
// Here a backslash is an ordinary character of a file name: it neither ends a folder's name
// nor makes a bare name looked up on PATH into a path that is not there.
TEST_F(BarWindowTest, ABackslashInAFileNameIsPartOfTheName) {
    fs::create_directory("tools\\old");
    const fs::path probe = LaunchProbe::make(m_directory.path() / "tools\\old" / "run\\me");
    fs::create_directory("bin");
    LaunchProbe::make(m_directory.path() / "bin" / "my\\tool");
    const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    setenv("PATH", (PathText::utf8(m_directory.path() / "bin") + ":" + oldPath).c_str(), 1);
    std::string file(SlotStore::recordOffset(19), '\0');
    prepareSlot(file, 1, RecordBytes::field(""), RecordBytes::field(PathText::utf8(probe)));
    prepareSlot(file, 2, RecordBytes::field("Tool"), RecordBytes::field("my\\tool --new"));
    ScratchDirectory::writeFile("C12323.txt", file);
    startBar();

    EXPECT_EQ(slotButton(1).tooltip(), program(PathText::utf8(probe), 1));
    EXPECT_EQ(slotButton(2).tooltip(), program("my\\tool --new", 2));
    setenv("PATH", oldPath.c_str(), 1);
    slotButton(1).click();
    ASSERT_EQ(sequences().size(), 1u);
    EXPECT_EQ(sequences()[0].name, "run\\me");
    EXPECT_EQ(sequences()[0].binary, "run\\me");
    EXPECT_TRUE(LaunchProbe::waitForStart(probe).has_value());
}
#endif

// A start that fails takes its announcement back at once and leaves the bar as it was; a slot
// without a program announces nothing at all.
TEST_F(BarWindowTest, SlotsWithoutAProgramLaunchNothingAndLeaveTheBarAsItIs) {
    std::string file(SlotStore::recordOffset(19), '\0');
    ScratchDirectory::writeFile("notes.txt", "not a program\n");
    prepareSlot(file, 1, RecordBytes::field("Gone"), RecordBytes::field("/nonexistent/program"));
    prepareSlot(file, 2, RecordBytes::field("Text"),
                RecordBytes::field(PathText::utf8(m_directory.path() / "notes.txt")));
    prepareSlot(file, 3, RecordBytes::field("Never"), RecordBytes::field(""));
    prepareSlot(file, 4, std::string(20, ' '), std::string(20, ' '));
    file.resize(SlotStore::recordOffset(15));  // the paths of slots 5 to 8 lie past its end
    ScratchDirectory::writeFile("C12323.txt", file);
    startBar();

    for (const int slot : {1, 2, 3, 4, 5, 8}) {
        slotButton(slot).click();
        EXPECT_EQ(form().state(), WindowState::Normal) << slot;
        EXPECT_TRUE(form().isVisible()) << slot;
    }
    EXPECT_EQ(m_toolkit.events(), (Events{"announce Gone", "cancelled fake-launch-1",
                                          "announce Text", "cancelled fake-launch-2"}));
    EXPECT_EQ(slotButton(1).caption(), "Gone");
    EXPECT_EQ(editBox().value(), CheckState::Unchecked);
    EXPECT_EQ(ScratchDirectory::readFile("C12323.txt"), file);
    EXPECT_EQ(form().message(), nullptr);  // silently

    slotButton(1).click();  // a failure does not count as a launch for the next press
    EXPECT_EQ(sequences().size(), 3u);
}

// A press of the same slot within the double-click interval after its launch is taken for
// the rest of a double click, whether by mouse or key; other slots, and edit mode, are free.
TEST_F(BarWindowTest, ASecondPressOfTheSameSlotSoonAfterItsLaunchStartsNothing) {
    std::string file(SlotStore::recordOffset(19), '\0');
    const fs::path probe = LaunchProbe::make("probe");
    for (const int slot : {1, 2}) {
        prepareSlot(file, slot, RecordBytes::field("Slot " + std::to_string(slot)),
                    RecordBytes::field(PathText::utf8(probe)));
    }
    ScratchDirectory::writeFile("C12323.txt", file);
    m_toolkit.setDoubleClickInterval(std::chrono::hours(1));
    startBar();

    slotButton(1).click();
    slotButton(1).click();
    form().pressDigit(1);
    EXPECT_EQ(sequences().size(), 1u);
    slotButton(2).click();
    EXPECT_EQ(sequences().size(), 2u);
    EXPECT_EQ(sequences().back().name, "Slot 2");

    editBox().click();
    slotButton(1).click();
    slotButton(1).click();
    form().pressDigit(1);
    EXPECT_EQ(m_choosersShown, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(sequences().size(), 2u);

    editBox().click();
    m_toolkit.setDoubleClickInterval(std::chrono::milliseconds(0));  // the interval is over
    slotButton(1).click();
    EXPECT_EQ(sequences().size(), 3u);
    EXPECT_TRUE(LaunchProbe::waitForStart(probe).has_value());
}

// A press of the mouse reads the slot, and its release starts what that reading found, unless
// the file changed in between: then the release reads it again. A press let go elsewhere
// starts nothing, and leaves nothing behind for a later click.
TEST_F(BarWindowTest, APressReadsTheSlotForItsReleaseUnlessTheFileChangesMeanwhile) {
    std::string file(SlotStore::recordOffset(19), '\0');
    const fs::path first = LaunchProbe::make("first");
    const fs::path second = LaunchProbe::make("second");
    prepareSlot(file, 1, RecordBytes::field("Probe"), RecordBytes::field(PathText::utf8(first)));
    ScratchDirectory::writeFile("C12323.txt", file);
    m_toolkit.setDoubleClickInterval(std::chrono::milliseconds(0));  // each press counts
    startBar();

    const support::RecordFileOpens opens;
    slotButton(1).press();
    EXPECT_EQ(opens.count(), 1);
    slotButton(1).letGoOver(&slotButton(1));
    EXPECT_EQ(opens.count(), 1);
    EXPECT_TRUE(LaunchProbe::waitForStart(first).has_value());
    LaunchProbe::forget(first);

    slotButton(1).press();
    prepareSlot(file, 1, RecordBytes::field("Probe"), RecordBytes::field(PathText::utf8(second)));
    ScratchDirectory::writeFile("C12323.txt", file);
    ASSERT_TRUE(m_toolkit.fileChanged(SlotStore::defaultPath()));
    slotButton(1).letGoOver(&slotButton(1));
    EXPECT_TRUE(LaunchProbe::waitForStart(second).has_value());
    LaunchProbe::forget(second);

    slotButton(1).press();
    slotButton(1).letGoOver(nullptr);
    EXPECT_EQ(sequences().size(), 2u);
    prepareSlot(file, 1, RecordBytes::field("Probe"), RecordBytes::field(PathText::utf8(first)));
    ScratchDirectory::writeFile("C12323.txt", file);
    slotButton(1).click();  // unannounced change: only a fresh reading finds it
    EXPECT_TRUE(LaunchProbe::waitForStart(first).has_value());
    EXPECT_TRUE(LaunchProbe::staysUnstarted(second));
}

// The digits 1 to 8 act as a click on their slot; 0 and 9 have no slot.
TEST_F(BarWindowTest, DigitKeysPressTheirSlotsButton) {
    std::string file(SlotStore::recordOffset(19), '\0');
    const fs::path probe = LaunchProbe::make("probe");
    prepareSlot(file, 3, RecordBytes::field("Three"), RecordBytes::field(PathText::utf8(probe)));
    ScratchDirectory::writeFile("C12323.txt", file);
    startBar();

    for (const int digit : {0, 9}) {
        form().pressDigit(digit);
    }
    EXPECT_TRUE(sequences().empty());
    EXPECT_EQ(form().state(), WindowState::Normal);

    editBox().click();
    for (int digit = 0; digit <= 9; ++digit) {
        form().pressDigit(digit);
    }
    EXPECT_EQ(m_choosersShown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(sequences().empty());

    editBox().click();
    form().pressDigit(3);
    ASSERT_EQ(sequences().size(), 1u);
    EXPECT_EQ(sequences().front().name, "Three");
    EXPECT_TRUE(LaunchProbe::waitForStart(probe).has_value());
    EXPECT_EQ(form().state(), WindowState::Minimized);
}

// Read from the store each time, so a change another program made shows at once.
TEST_F(BarWindowTest, ATooltipShowsTheStoredProgramAndTheSlotsKey) {
#ifdef _WIN32
    const std::string bareName = "cmd";
#else
    const std::string bareName = "sh";
#endif
    std::string file(SlotStore::recordOffset(19), '\0');
    const fs::path probe = LaunchProbe::make("probe");
    const std::string path = PathText::utf8(probe);
    prepareSlot(file, 1, RecordBytes::field("Probe"), RecordBytes::field(path));
    prepareSlot(file, 2, RecordBytes::field("Cleared"), std::string(20, ' '));
    prepareSlot(file, 3, RecordBytes::field("Empty"), RecordBytes::field(""));
    prepareSlot(file, 4, RecordBytes::field("Gone"), RecordBytes::field("/nonexistent/program"));
    prepareSlot(file, 5, RecordBytes::field(""), RecordBytes::field("\"/nonexistent/a b\" -x"));
    prepareSlot(file, 6, RecordBytes::field(""), RecordBytes::field("\"" + path + "\" -x"));
    prepareSlot(file, 7, RecordBytes::field(""), RecordBytes::field(bareName + " --new"));
    ScratchDirectory::writeFile("C12323.txt", file.substr(0, SlotStore::recordOffset(18)));
    startBar();

    const struct {
        int slot;
        std::string tooltip;
    } cases[] = {
        {1, program(path, 1)},
        {2, emptySlot(2)},
        {3, emptySlot(3)},
        {4, missingProgram("/nonexistent/program", 4)},
        {5, missingProgram("\"/nonexistent/a b\" -x", 5)},
        {6, program("\"" + path + "\" -x", 6)},
        {7, program(bareName + " --new", 7)},  // a program on PATH, found there
        {8, emptySlot(8)},                     // never edited: its record lies past the end
    };
    for (const auto& c : cases) {
        EXPECT_EQ(slotButton(c.slot).tooltip(), c.tooltip) << c.slot;
    }

    fs::remove(probe);
    EXPECT_EQ(slotButton(1).tooltip(), missingProgram(path, 1));
    ASSERT_TRUE(m_store.clearSlot(SlotNumber(1)));
    EXPECT_EQ(slotButton(1).tooltip(), emptySlot(1));
    editBox().click();
    EXPECT_EQ(slotButton(7).tooltip(), program(bareName + " --new", 7));  // edit mode or not
    ASSERT_TRUE(m_store.writePath(SlotNumber(7), "vornic-nowhere --new"));
    EXPECT_EQ(slotButton(7).tooltip(), missingProgram("vornic-nowhere --new", 7));

    // A record file that cannot be read says so, rather than that the slot is empty.
    fs::remove("C12323.txt");
    fs::create_directory("C12323.txt");
    EXPECT_EQ(slotButton(1).tooltip(), BarMessages::unreadableSlot("C12323.txt", SlotNumber(1)));
    EXPECT_EQ(slotButton(8).tooltip(), BarMessages::unreadableSlot("C12323.txt", SlotNumber(8)));
}

// Outside edit mode, local files dropped on a slot start its program with one argument each,
// never split; anything else is refused before the drop, and a start that fails is silent.
TEST_F(BarWindowTest, FilesDroppedOutsideEditModeAreOpenedWithTheSlotsProgram) {
    std::string file(SlotStore::recordOffset(19), '\0');
    const fs::path probe = LaunchProbe::make("probe");
    prepareSlot(file, 1, RecordBytes::field("Probe"), RecordBytes::field(PathText::utf8(probe)));
    prepareSlot(file, 2, RecordBytes::field("Flagged"),
                RecordBytes::field("\"" + PathText::utf8(probe) + "\" --flag"));
    prepareSlot(file, 3, RecordBytes::field("Gone"), RecordBytes::field("/nonexistent/program"));
    prepareSlot(file, 4, RecordBytes::field("Blank"), RecordBytes::field(""));
    prepareSlot(file, 5, std::string(20, ' '), std::string(20, ' '));  // cleared
    ScratchDirectory::writeFile("C12323.txt", file);
    const std::vector<std::string> files = {PathText::utf8(m_directory.path() / "my notes.txt"),
                                            PathText::utf8(m_directory.path() / "a;b & c $(x)")};
    for (const std::string& dropped : files) {
        ScratchDirectory::writeFile(PathText::fromUtf8(dropped), "");
    }
    startBar();

    const DropItems refused[] = {
        {{}, false}, {{}, true}, {{PathText::utf8(probe)}, true},  // a file and a remote address
    };
    for (const DropItems& items : refused) {
        EXPECT_EQ(slotButton(1).drop(items), DropAnswer::Refuse);
    }
    // A slot that has no program says so while the drag is still under way.
    for (const int empty : {4, 5, 6}) {
        EXPECT_EQ(slotButton(empty).drop({{files.front()}, false}), DropAnswer::Refuse) << empty;
    }
    EXPECT_TRUE(sequences().empty());

    EXPECT_EQ(slotButton(3).drop({{files.front()}, false}), DropAnswer::Accept);
    EXPECT_EQ(form().state(), WindowState::Normal);
    EXPECT_EQ(form().message(), nullptr);

    EXPECT_EQ(slotButton(1).drop({files, false}), DropAnswer::Accept);
    const auto opened = LaunchProbe::waitForStart(probe);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->arguments, files);
    EXPECT_EQ(form().state(), WindowState::Minimized);
    EXPECT_EQ(sequences().back().outcome, Outcome::Started);
    LaunchProbe::forget(probe);

    slotButton(2).drop({{files.front()}, false});
    const auto appended = LaunchProbe::waitForStart(probe);
    ASSERT_TRUE(appended.has_value());
    EXPECT_EQ(appended->arguments, (std::vector<std::string>{"--flag", files.front()}));
}

// Only real local files reach a program, each one by its full path: a drop that holds
// anything else, here beside a file that would pass, is refused whole before the user lets
// go, so that no program gets an option, an address or a path that means another file.
TEST_F(BarWindowTest, ADropWithAnythingButRealLocalFilesIsRefusedWhole) {
    std::string file(SlotStore::recordOffset(19), '\0');
    const fs::path probe = LaunchProbe::make("probe");
    prepareSlot(file, 1, RecordBytes::field("Probe"), RecordBytes::field(PathText::utf8(probe)));
    ScratchDirectory::writeFile("C12323.txt", file);
    ScratchDirectory::writeFile("relative.txt", "");
    fs::create_directory("a folder");
    const std::string real = PathText::utf8(m_directory.path() / "relative.txt");
    startBar();

    const struct {
        const char* what;
        std::string item;
    } cases[] = {
        {"an empty item", ""},
        {"an option", "--evil-option=1"},
        {"a switch", "/S"},
        {"an address", "http://example.invalid/x"},
        {"a relative path", "relative.txt"},
        {"a file that is gone", PathText::utf8(m_directory.path() / "gone.txt")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(slotButton(1).dragOver({{c.item}, false}), DropAnswer::Refuse) << c.what;
        EXPECT_EQ(slotButton(1).drop({{real, c.item}, false}), DropAnswer::Refuse) << c.what;
    }
    EXPECT_TRUE(LaunchProbe::staysUnstarted(probe));
    EXPECT_TRUE(sequences().empty());

    const std::vector<std::string> folderAndFile = {PathText::utf8(m_directory.path() / "a folder"),
                                                    real};
    EXPECT_EQ(slotButton(1).drop({folderAndFile, false}), DropAnswer::Accept);
    const auto opened = LaunchProbe::waitForStart(probe);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->arguments, folderAndFile);
}

// One record file is often used from both systems. What the other one wrote shows as it was
// written, on the captions and in the tooltips, which screen readers also read.
TEST_F(BarWindowTest, ARecordFileFromTheOtherSystemShowsItsNamesAndPaths) {
#ifdef _WIN32
    using OtherSystem = support::LinuxWrittenSlots;
    const std::string_view othersFile = support::linuxWrittenFile;
#else
    using OtherSystem = support::WindowsWrittenSlots;
    const std::string_view othersFile = support::windowsWrittenFile;
#endif
    ScratchDirectory::writeFile("C12323.txt", othersFile);
    startBar();

    for (const SlotNumber slot : SlotNumber::all()) {
        const int n = slot.value();
        EXPECT_EQ(slotButton(n).caption(), OtherSystem::shownNames[slot.index()]) << n;
        const std::string_view path = OtherSystem::shownPaths[slot.index()];
        const std::string tooltip = slotButton(n).tooltip();
        if (path.empty()) {
            EXPECT_EQ(tooltip, emptySlot(n));
        } else {
            // Whether the file is there depends on the machine, which is not the point here.
            EXPECT_TRUE(tooltip == program(path, n) || tooltip == missingProgram(path, n))
                << tooltip;
        }
    }
    EXPECT_EQ(ScratchDirectory::readFile("C12323.txt"), othersFile);
}

struct OtherFormCase {
    fs::path program;    // made as a launch probe, which adds the system's extension
    std::string stored;  // the path as the other system wrote it
    std::string shown;   // in the tooltip
};

// A path that the other system stored starts its program: on Linux from its bytes, in the code
// page, since file names are bytes there; on Windows through the wide API, so characters that
// the code page lacks serve, and in the code page when no file answers to its UTF-8 reading.
// The scratch folder's own path is ASCII, the same in either form.
TEST_F(BarWindowTest, APathThatTheOtherSystemStoredStartsItsProgram) {
    const std::string folder = PathText::utf8(m_directory.path());
#ifdef _WIN32
    const std::vector<OtherFormCase> cases = {
        {L"\u0416\u0443\u043a", folder + "\\Жук.exe", folder + "\\Жук.exe"},
        // Text in the code page that forms UTF-8, whose UTF-8 reading names no file.
        {L"\u00c3\u00a9", folder + "\\\xc3\xa9.exe", folder + "\\Ã©.exe"},
    };
#else
    const std::vector<OtherFormCase> cases = {
        {"caf\xe9", folder + "/caf\xe9", folder + "/café"},
    };
#endif
    std::string file(SlotStore::recordOffset(19), '\0');
    for (std::size_t i = 0; i < cases.size(); ++i) {
        prepareSlot(file, static_cast<int>(i) + 1, RecordBytes::field("Other"),
                    RecordBytes::field(cases[i].stored));
    }
    ScratchDirectory::writeFile("C12323.txt", file);
    startBar();

    for (std::size_t i = 0; i < cases.size(); ++i) {
        const OtherFormCase& c = cases[i];
        const int slot = static_cast<int>(i) + 1;
        const fs::path probe = LaunchProbe::make(m_directory.path() / c.program);
        EXPECT_EQ(slotButton(slot).tooltip(), program(c.shown, slot));
        slotButton(slot).click();
        EXPECT_TRUE(LaunchProbe::waitForStart(probe).has_value()) << c.shown;
    }
    EXPECT_EQ(sequences().size(), cases.size());
}

#ifdef _WIN32
// The drop cursor refuses the files a slot's program could not be started with, before the
// user lets go: a batch file gets no file the interpreter would misread, a slot whose text
// would start a batch file gets none, and no program gets a file that the ANSI code page
// would split otherwise.
TEST_F(BarWindowTest, FilesTheSlotsProgramCannotTakeAreRefusedBeforeTheDrop) {
    std::string file(SlotStore::recordOffset(19), '\0');
    const fs::path probe = LaunchProbe::make("probe");
    const fs::path batch = m_directory.path() / "run.bat";
    ScratchDirectory::writeFile(batch, "@echo off\r\n");
    prepareSlot(file, 1, RecordBytes::field("Batch"), RecordBytes::field(PathText::utf8(batch)));
    prepareSlot(file, 2, RecordBytes::field("Dotted"),
                RecordBytes::field('"' + PathText::utf8(batch) + ".\" x"));
    prepareSlot(file, 3, RecordBytes::field("Probe"), RecordBytes::field(PathText::utf8(probe)));
    ScratchDirectory::writeFile("C12323.txt", file);
    startBar();
    const auto existing = [this](std::string_view name) {
        const fs::path dropped = m_directory.path() / PathText::fromUtf8(name);
        ScratchDirectory::writeFile(dropped, "");
        return PathText::utf8(dropped);
    };

    const struct {
        int slot;
        std::string file;
        DropAnswer answer;
    } cases[] = {
        {1, existing("100%.txt"), DropAnswer::Refuse},
        {1, existing("wow!.txt"), DropAnswer::Refuse},
        {1, existing("a^b.txt"), DropAnswer::Refuse},
        {2, existing("plain.txt"), DropAnswer::Refuse},
        {3,
         existing("a\xef\xbc\x82 --evil \xef\xbc\x82"
                  "b.txt"),
         DropAnswer::Refuse},
        {3, existing("100% & more.txt"), DropAnswer::Accept},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(slotButton(c.slot).dragOver({{c.file}, false}), c.answer) << c.slot << c.file;
    }
    EXPECT_EQ(slotButton(1).drop({{existing("plain.txt"), existing("100%.txt")}, false}),
              DropAnswer::Refuse);
    EXPECT_TRUE(sequences().empty());
    EXPECT_EQ(form().state(), WindowState::Normal);
    EXPECT_EQ(form().message(), nullptr);
}

// So many files that the command line would be cut short start nothing; the drop cursor
// could not tell, so a message does.
TEST_F(BarWindowTest, FilesTooManyForOneCommandLineStartNothingAndAMessageSaysSo) {
    std::string file(SlotStore::recordOffset(19), '\0');
    const fs::path probe = LaunchProbe::make("probe");
    prepareSlot(file, 1, RecordBytes::field("Probe"), RecordBytes::field(PathText::utf8(probe)));
    ScratchDirectory::writeFile("C12323.txt", file);
    startBar();

    // 1000 paths of 56 characters, quoted, are more than a command line holds; 500 are not.
    const std::vector<std::string> files(1000, fileWithPathLength(56));
    EXPECT_EQ(slotButton(1).drop({files, false}), DropAnswer::Accept);
    ASSERT_NE(form().message(), nullptr);
    EXPECT_EQ(form().message()->text, BarMessages::tooManyFiles(files.size()));
    form().pressMessageButton("OK");
    EXPECT_TRUE(LaunchProbe::staysUnstarted(probe));
    EXPECT_EQ(form().state(), WindowState::Normal);
    EXPECT_EQ(sequences().back().outcome, Outcome::Cancelled);

    EXPECT_EQ(slotButton(1).drop({{files.begin(), files.begin() + 500}, false}),
              DropAnswer::Accept);
    const auto started = LaunchProbe::waitForStart(probe);
    ASSERT_TRUE(started.has_value());
    EXPECT_EQ(started->arguments.size(), 500u);
    EXPECT_EQ(form().state(), WindowState::Minimized);
}

// A batch file's command goes through the command interpreter, which reads far less than the
// system passes on: its limit is the one named.
TEST_F(BarWindowTest, FilesTooManyForTheInterpreterNameItsLimit) {
    std::string file(SlotStore::recordOffset(19), '\0');
    const fs::path batch = m_directory.path() / "run.bat";
    ScratchDirectory::writeFile(batch, "@echo off\r\n");
    prepareSlot(file, 1, RecordBytes::field("Batch"), RecordBytes::field(PathText::utf8(batch)));
    ScratchDirectory::writeFile("C12323.txt", file);
    startBar();

    // 200 quoted paths of 56 characters are more than the interpreter takes.
    const std::vector<std::string> files(200, fileWithPathLength(56));
    EXPECT_EQ(slotButton(1).drop({files, false}), DropAnswer::Accept);
    ASSERT_NE(form().message(), nullptr);
    EXPECT_EQ(form().message()->text, BarMessages::tooManyFilesForInterpreter(200));
    form().pressMessageButton("OK");
    EXPECT_EQ(form().state(), WindowState::Normal);
    EXPECT_EQ(sequences().back().outcome, Outcome::Cancelled);
}
#endif

// What the plan says a text starts is what really starts, on both systems: the tooltip, the
// announcement and the click agree on the program file.
TEST_F(BarWindowTest, ThePlansProgramIsTheOneThatStarts) {
    const fs::path folder = m_directory.path();
    fs::create_directories(folder / "vornic probe" / "my tools");
    fs::create_directory(folder / "quoted dir");
    fs::create_directory(folder / "bin");
    struct Row {
        fs::path program;    // the file that starts
        std::string stored;  // the slot's text as the record file holds it
        std::string shown;   // in the tooltip
        std::vector<std::string> arguments;
    };
    std::vector<Row> rows;
#ifdef _WIN32
    const auto probe = [](const fs::path& where) { return LaunchProbe::make(where); };
    const fs::path spaced = probe(folder / "vornic probe" / "my tools" / "app");
    // The text is the whole command line, so the program reads its own blanks as arguments too.
    rows.push_back({spaced,
                    PathText::utf8(spaced) + " -x",
                    PathText::utf8(spaced) + " -x",
                    {"probe\\my", "tools\\app.exe", "-x"}});
    fs::create_directory(folder / "tools");
    const fs::path my = probe(folder / "tools" / "my");
    rows.push_back({my,
                    PathText::utf8(folder / "tools" / "my arg"),
                    PathText::utf8(folder / "tools" / "my arg"),
                    {"arg"}});
    const fs::path batch = folder / "run.bat";
    ScratchDirectory::writeFile(batch,
                                "@echo off\r\necho arguments=0> \"%~f0.part\"\r\n"
                                "move /y \"%~f0.part\" \"%~f0.started\" > nul\r\n");
    rows.push_back({batch, PathText::utf8(batch) + "..", PathText::utf8(batch) + "..", {}});
    const fs::path other = probe(folder / L"\u00c3\u00a9");
    rows.push_back({other, PathText::utf8(folder) + "\\\xc3\xa9.exe", PathText::utf8(other), {}});
    const fs::path bare = probe(folder / "bin" / "vornic-bare-probe");
    std::wstring oldPath(GetEnvironmentVariableW(L"PATH", nullptr, 0), L'\0');
    oldPath.resize(
        GetEnvironmentVariableW(L"PATH", oldPath.data(), static_cast<DWORD>(oldPath.size())));
    SetEnvironmentVariableW(L"PATH", (folder / "bin").native().c_str());
#else
    const auto probe = [](const fs::path& where) { return LaunchProbe::make(where); };
    // Here a spaced path with arguments must be quoted; unquoted it is one file.
    const fs::path spaced = probe(folder / "vornic probe" / "my tools" / "app");
    rows.push_back({spaced, PathText::utf8(spaced), PathText::utf8(spaced), {}});
    const fs::path other = probe(folder / "caf\xe9");
    rows.push_back({other, PathText::utf8(other), PathText::utf8(folder) + "/café", {}});
    const fs::path bare = probe(folder / "bin" / "vornic-bare-probe");
    const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    setenv("PATH", (PathText::utf8(folder / "bin") + ":/usr/bin:/bin").c_str(), 1);
#endif
    const fs::path quoted = probe(folder / "quoted dir" / "q");
    rows.push_back({quoted, '"' + PathText::utf8(quoted) + "\" -y", "", {"-y"}});
    rows.back().shown = rows.back().stored;
    rows.push_back({bare, "vornic-bare-probe -z", "vornic-bare-probe -z", {"-z"}});

    std::string file(SlotStore::recordOffset(19), '\0');
    for (std::size_t i = 0; i < rows.size(); ++i) {
        prepareSlot(file, static_cast<int>(i) + 1, RecordBytes::field(""),
                    RecordBytes::field(rows[i].stored));
    }
    ScratchDirectory::writeFile("C12323.txt", file);
    startBar();

    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const SlotNumber slot(static_cast<int>(i) + 1);
        SCOPED_TRACE(row.shown);
        const auto plan = m_launcher.plan(slot, store::ReadFor::Running);
        ASSERT_TRUE(plan.has_value());
        EXPECT_EQ(plan->state, launch::PlanState::Ready);
        EXPECT_EQ(plan->program, PathText::utf8(row.program));
        EXPECT_EQ(slotButton(slot.value()).tooltip(), program(row.shown, slot.value()));
        slotButton(slot.value()).click();
        const auto started = LaunchProbe::waitForStart(row.program);
        ASSERT_TRUE(started.has_value());
        EXPECT_EQ(started->arguments, row.arguments);
        EXPECT_EQ(sequences().back().binary, fileNameOf(row.program));
    }
#ifdef _WIN32
    SetEnvironmentVariableW(L"PATH", oldPath.c_str());
#else
    setenv("PATH", oldPath.c_str(), 1);
#endif
}

// A click, a key, a drop and a tooltip each read the record file once: the whole action works
// from one plan. A drop is checked as the drag enters the button and read again as it lands.
TEST_F(BarWindowTest, EachActionReadsTheRecordFileOnce) {
    std::string file(SlotStore::recordOffset(19), '\0');
    const fs::path probe = LaunchProbe::make("probe");
    prepareSlot(file, 1, RecordBytes::field("Probe"), RecordBytes::field(PathText::utf8(probe)));
    ScratchDirectory::writeFile("C12323.txt", file);
    m_toolkit.setDoubleClickInterval(std::chrono::milliseconds(0));  // each press counts
    startBar();

    ScratchDirectory::writeFile("notes.txt", "");
    const DropItems files{{PathText::utf8(m_directory.path() / "notes.txt")}, false};
    const struct {
        const char* action;
        std::function<void()> act;
        int opens;
        bool starts;
    } cases[] = {
        {"tooltip", [&] { (void)slotButton(1).tooltip(); }, 1, false},
        {"click", [&] { slotButton(1).click(); }, 1, true},
        {"key", [&] { form().pressDigit(1); }, 1, true},
        {"drag", [&] { (void)slotButton(1).dragOver(files); }, 1, false},
        {"drag and drop", [&] { (void)slotButton(1).drop(files); }, 2, true},
    };
    for (const auto& c : cases) {
        const support::RecordFileOpens opens;
        c.act();
        EXPECT_EQ(opens.count(), c.opens) << c.action;
        if (c.starts) {
            EXPECT_TRUE(LaunchProbe::waitForStart(probe).has_value()) << c.action;
            LaunchProbe::forget(probe);
        }
    }
}
#ifndef _WIN32
// A program that another user could have put in place of the stored one never starts,
// whichever reading of the text found it, and the click says whose it is. Where the text
// reads two ways and only the planted reading is there, the stored program is not found.
TEST_F(BarWindowTest, AProgramAnotherUserCouldHavePlantedNeverStarts) {
    const fs::path folder = m_directory.path();
    fs::create_directory("shared");
    fs::permissions("shared", fs::perms::all | fs::perms::sticky_bit);
    fs::create_directory("open");
    fs::permissions("open", fs::perms::all);
    const fs::path own = LaunchProbe::make("shared/vtool");
    const fs::path openTool = LaunchProbe::make("open/tool");
    const bool asRoot = support::OtherUser::canGiveAway();
    const auto planted = [asRoot](const fs::path& where) {
        fs::path made = LaunchProbe::make(where);
        if (asRoot) {
            support::OtherUser::giveAway(made);
        }
        return made;
    };
    const fs::path my = planted("shared/My");
    const fs::path named = planted("shared/vtool --fast");
    const fs::path alone = planted("shared/lone --fast");
    const fs::path theirs = planted("shared/theirs");
    fs::create_symlink(own, "shared/their-link");
    if (asRoot) {
        support::OtherUser::giveAway("shared/their-link");
    }
    const std::string other = support::OtherUser::accountName(support::OtherUser::id);
    const std::string me = support::OtherUser::accountName(::geteuid());
    using store::RecordFileError;
    using Reason = RecordFileError::Reason;
    const struct {
        std::string text;
        bar::ProgramMark mark;  // in the tooltip
        fs::path started;       // empty: nothing starts
        fs::path refused;       // the file the message names
        RecordFileError why;
        bool needsRoot;
    } cases[] = {
        // The folder the stored program lay in is gone, and another user made the first word.
        {PathText::utf8(folder / "shared/My Game/run.sh"),
         bar::ProgramMark::NotFound,
         {},
         my,
         RecordFileError::untrusted(Reason::OwnedByOther, other),
         true},
        // A file named like the whole command stands beside the user's own tool.
        {PathText::utf8(folder / "shared/vtool") + " --fast",
         bar::ProgramMark::None,
         own,
         {},
         RecordFileError(RecordFileError::Kind::Untrusted),
         true},
        {PathText::utf8(folder / "shared/lone") + " --fast",
         bar::ProgramMark::NotFound,
         {},
         alone,
         RecordFileError::untrusted(Reason::OwnedByOther, other),
         true},
        {PathText::utf8(theirs),
         bar::ProgramMark::NotTrusted,
         {},
         theirs,
         RecordFileError::untrusted(Reason::OwnedByOther, other),
         true},
        {PathText::utf8(folder / "shared/their-link"),
         bar::ProgramMark::NotTrusted,
         {},
         folder / "shared/their-link",
         RecordFileError::untrusted(Reason::LinkOwnedByOther, other),
         true},
        // Root's own file, in a folder where anyone may replace it.
        {PathText::utf8(openTool),
         bar::ProgramMark::NotTrusted,
         {},
         openTool,
         RecordFileError::untrusted(Reason::OpenToOthers, me),
         false},
    };
    std::string file(SlotStore::recordOffset(19), '\0');
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        prepareSlot(file, static_cast<int>(i) + 1, RecordBytes::field("Slot"),
                    RecordBytes::field(cases[i].text));
    }
    ScratchDirectory::writeFile("C12323.txt", file);
    startBar();

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const int slot = static_cast<int>(i) + 1;
        if (c.needsRoot && !asRoot) {
            continue;
        }
        SCOPED_TRACE(c.text);
        EXPECT_EQ(slotButton(slot).tooltip(),
                  BarMessages::slotProgram(c.text, c.mark, SlotNumber(slot)));
        slotButton(slot).click();
        if (!c.started.empty()) {
            const auto started = LaunchProbe::waitForStart(c.started);
            ASSERT_TRUE(started.has_value());
            EXPECT_EQ(started->arguments, std::vector<std::string>{"--fast"});
            EXPECT_EQ(form().message(), nullptr);
            m_bar->show();
            continue;
        }
        ASSERT_NE(form().message(), nullptr);
        EXPECT_EQ(form().message()->text,
                  BarMessages::untrustedProgram(c.why, PathText::utf8(c.refused)));
        form().pressMessageButton("OK");
        EXPECT_EQ(form().state(), WindowState::Normal);
    }
    for (const fs::path& program : {my, named, alone, theirs, openTool}) {
        EXPECT_TRUE(LaunchProbe::staysUnstarted(program)) << program;
    }

    // A folder shared on purpose is trusted, whoever owns what lies in it.
    const std::string shared = PathText::utf8(fs::canonical("open"));
    setenv(std::string(store::RecordFile::trustedFoldersVariable).c_str(), shared.c_str(), 1);
    slotButton(6).click();
    unsetenv(std::string(store::RecordFile::trustedFoldersVariable).c_str());
    EXPECT_TRUE(LaunchProbe::waitForStart(openTool).has_value());
}
#endif

TEST_F(BarWindowTest, ClosingTheBarEndsTheProgram) {
    startBar();
    form().clickCloseBox();
    EXPECT_TRUE(m_toolkit.hasQuit());
    EXPECT_EQ(m_toolkit.run(), 0);
}

}  // namespace
