// The bar over a record file that another user controls: its captions show, but no slot
// starts a program and no edit writes; the bar says why once, as it first shows.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <vector>

#include "bar/BarMessages.h"
#include "editing/EditingMessages.h"
#include "store/RecordFileError.h"
#include "tests/editing/EditingTest.h"
#include "tests/support/LaunchProbe.h"
#include "tests/support/OtherUser.h"
#include "tests/support/RecordBytes.h"

namespace editing_test {

namespace {

using bar::BarMessages;
using editing::EditingMessages;
using editing::StoreAction;
using platform::PathText;
using store::RecordFileError;
using support::LaunchProbe;
using support::OtherUser;
using support::RecordBytes;
using support::ScratchDirectory;
using toolkit::DropAnswer;
using toolkit::DropItems;
using Buttons = std::vector<std::string>;
using Reason = RecordFileError::Reason;
namespace fs = std::filesystem;

// Throws instead of returning null, so a missing message fails the test under the window's name.
// The reference is to what the window holds, so read it before pressing a button that closes the
// message.
const fake::FakeMessage& messageOver(const fake::FakeWindow& window) {
    if (window.message() == nullptr) {
        throw std::logic_error(window.name() + " shows no message");
    }
    return *window.message();
}

// One way to make the file untrusted. The same error feeds the expected text of the start message
// and of each failed edit.
struct UntrustedCase {
    const char* what;
    bool needsRoot;
    std::function<void(const fs::path& folder)> distrust;
    RecordFileError error;  // whose the file is, and why that is not enough
};

// Each case gets its own folder and a fresh start, then goes through the start message, the ways
// to launch and four edits. The steps build on each other: each message has to be closed before
// the next act.
TEST_F(EditingTest, AnUntrustedFileShowsItsCaptionsAndSaysWhyOnceButStartsAndSavesNothing) {
    // Lies beside the case folders, so one probe serves both cases and is untouched when a case
    // changes its folder.
    const fs::path probe = LaunchProbe::make(m_directory.path() / "probe");
    // In the first case the file still belongs to the user running the test, so the message names
    // that account.
    const std::string me = OtherUser::accountName(::geteuid());
    const std::vector<UntrustedCase> cases = {
        {"a folder anyone may write, without the sticky bit", false,
         [](const fs::path& folder) { fs::permissions(folder, fs::perms::all); },
         RecordFileError::untrusted(Reason::OpenToOthers, me)},
        {"a file of another user", true,
         [](const fs::path& folder) { OtherUser::giveAway(folder / "C12323.txt"); },
         RecordFileError::untrusted(Reason::OwnedByOther, OtherUser::accountName(OtherUser::id))},
    };
    int number = 0;
    for (const UntrustedCase& c : cases) {
        if (c.needsRoot && !OtherUser::canGiveAway()) {
            std::cout << "skipped without root: " << c.what << '\n';
            continue;
        }
        const fs::path folder = m_directory.path() / ("case" + std::to_string(++number));
        fs::create_directory(folder);
        // Zero bytes up to where record 19 would begin. A slot's name is in record slot + 2 and
        // its path in record slot + 10: slot 1 uses 3 and 11, slot 2 uses 4 and 12.
        std::string file(store::SlotStore::recordOffset(19), '\0');
        RecordBytes::put(file, 3, RecordBytes::field("Firefox"));
        RecordBytes::put(file, 11, RecordBytes::field(PathText::utf8(probe)));
        RecordBytes::put(file, 4, RecordBytes::field("Old"));
        RecordBytes::put(file, 12, RecordBytes::field("/old/program"));
        ScratchDirectory::writeFile(folder / "C12323.txt", file);
        ScratchDirectory::writeFile(folder / "tool", "");
        // Comes after the writes, as the second case gives away a file that must already exist,
        // and before the restart, so that the bar meets the fault as it starts.
        c.distrust(folder);
        fs::current_path(folder);
        restart();

        EXPECT_EQ(slotButton(1).caption(), "Firefox") << c.what;
        EXPECT_EQ(slotButton(2).caption(), "Old") << c.what;
        const fake::FakeMessage& atStart = messageOver(bar());
        EXPECT_EQ(atStart.title, BarMessages::title) << c.what;
        EXPECT_EQ(atStart.text,
                  BarMessages::untrustedFile(c.error, PathText::utf8(folder) + "/" + "C12323.txt"))
            << c.what;
        EXPECT_EQ(atStart.buttons, Buttons{"OK"}) << c.what;
        // Closed here so that the check for no message further down can't be met by this one still
        // showing.
        bar().pressMessageButton("OK");
        // The path was read from record 11, so a launch that doesn't happen below is a refusal and
        // not an empty slot.
        EXPECT_TRUE(slotButton(1).tooltip().starts_with(PathText::utf8(probe))) << c.what;

        // Clicks, keys and drops start nothing, and say nothing more.
        slotButton(1).click();
        bar().pressDigit(1);
        const DropItems files{{PathText::utf8(folder / "tool")}, false};
        EXPECT_EQ(slotButton(1).drop(files), DropAnswer::Refuse) << c.what;
        EXPECT_TRUE(m_toolkit.events().empty()) << c.what << ": something was announced";
        EXPECT_EQ(bar().state(), fake::WindowState::Normal) << c.what;
        EXPECT_EQ(bar().message(), nullptr) << c.what;
        EXPECT_TRUE(LaunchProbe::staysUnstarted(probe)) << c.what;

        // Every edit meets the same cause, and each way out leads back to the bar.
        fake::FakeWindow& chooser = openChooser(2, "Form13");
        chooser.commandButton("Command1").click();
        EXPECT_EQ(messageOver(chooser).text,
                  EditingMessages::writeFailed(c.error, StoreAction::ClearSlot))
            << c.what;
        chooser.pressMessageButton("OK");
        EXPECT_EQ(slotButton(2).caption(), "Old") << c.what;
        fake::FakeWindow& picker = openPicker(2, "Form13", "Form3");
        // The choice in the list comes first, because Command1 then tries to save that file's
        // path, which the expected message names.
        picker.fileList("File1").click("tool");
        picker.commandButton("Command1").click();
        EXPECT_EQ(messageOver(picker).text,
                  EditingMessages::writeFailed(c.error, StoreAction::SaveProgram,
                                               PathText::utf8(folder / "tool")))
            << c.what;
        picker.pressMessageButton("Give Up");
        EXPECT_TRUE(bar().isVisible()) << c.what;
        // With the box ticked, a drop is an edit that tries to save the program. The drop on slot
        // 1 above came without it and was refused silently.
        editBox().click();
        slotButton(3).drop({{PathText::utf8(probe)}, false});
        EXPECT_EQ(messageOver(bar()).text,
                  EditingMessages::writeFailed(c.error, StoreAction::SaveDroppedProgram,
                                               PathText::utf8(probe)))
            << c.what;
        bar().pressMessageButton("Give Up");
        EXPECT_FALSE(m_toolkit.hasWindow("Form14")) << c.what << ": a name dialog opened";
        editBox().click();
        slotButton(1).dragOnto(&slotButton(2));
        EXPECT_EQ(messageOver(bar()).text,
                  EditingMessages::writeFailed(c.error, StoreAction::SwapSlots))
            << c.what;
        bar().pressMessageButton("Give Up");
        EXPECT_EQ(slotButton(1).caption(), "Firefox") << c.what;
        // Compares the whole file after four failed writes: clear, save, drop and swap. It runs
        // before the current directory changes back, while the case's folder is still current.
        EXPECT_EQ(fileBytes(), file) << c.what << ": the file was written";

        fs::current_path(m_directory.path());
    }
}

// A file that loses the bar's trust after the start, here as others are let write it, says
// why at the first click or key it refuses, and again only after the file changed.
TEST_F(EditingTest, AFileThatLosesTrustAfterTheStartSaysWhyOncePerChange) {
    const fs::path probe = LaunchProbe::make("probe");
    // Ends where record 12 would begin, so record 11, the path of slot 1, is the last one in the
    // file.
    std::string file(store::SlotStore::recordOffset(12), '\0');
    RecordBytes::put(file, 3, RecordBytes::field("Probe"));
    RecordBytes::put(file, 11, RecordBytes::field(PathText::utf8(probe)));
    ScratchDirectory::writeFile("C12323.txt", file);
    restart();
    EXPECT_EQ(bar().message(), nullptr);

    // Adds one permission bit and leaves the owner as it is, so the expected reason is
    // OpenToOthers with the user's own account.
    fs::permissions("C12323.txt", fs::perms::others_write, fs::perm_options::add);
    const std::string message = BarMessages::untrustedFile(
        RecordFileError::untrusted(Reason::OpenToOthers, OtherUser::accountName(::geteuid())),
        PathText::utf8(m_directory.path()) + "/C12323.txt");
    const struct {
        const char* what;
        std::function<void()> refused;
    } acts[] = {
        {"a click", [this] { slotButton(1).click(); }},
        {"a key", [this] { bar().pressDigit(1); }},
    };
    for (const auto& a : acts) {
        a.refused();
        EXPECT_EQ(messageOver(bar()).text, message) << a.what;
        bar().pressMessageButton("OK");
        // The act is repeated and then a click follows, which shows that clicks and keys share one
        // record of having been told.
        a.refused();
        slotButton(1).click();
        EXPECT_EQ(bar().message(), nullptr) << a.what << ": told again with no change";
        // Reports the change by hand, which makes the message due again for the next act, or for
        // the click after the loop. An assertion, since without it the next messageOver would
        // throw.
        ASSERT_TRUE(m_toolkit.fileChanged("C12323.txt"));  // changed, and still not trusted
    }
    slotButton(1).click();
    EXPECT_EQ(messageOver(bar()).text, message);
    bar().pressMessageButton("OK");
    EXPECT_TRUE(m_toolkit.events().empty()) << "something was announced";
    // Covers seven refused acts: three in each of the two rounds and the click after them.
    EXPECT_TRUE(LaunchProbe::staysUnstarted(probe));
}

// The same file in a folder of the user's own starts with no message and launches.
TEST_F(EditingTest, ATrustedFileStartsWithoutAMessageAndLaunches) {
    const fs::path probe = LaunchProbe::make("probe");
    std::string file(store::SlotStore::recordOffset(12), '\0');
    RecordBytes::put(file, 3, RecordBytes::field("Probe"));
    RecordBytes::put(file, 11, RecordBytes::field(PathText::utf8(probe)));
    ScratchDirectory::writeFile("C12323.txt", file);
    // Anyone may write in this folder, but the sticky bit keeps other ordinary users from renaming
    // or deleting the file. The first test sets the same permissions without that bit, and there
    // the bar refuses.
    fs::permissions(m_directory.path(), fs::perms::all | fs::perms::sticky_bit);
    restart();
    EXPECT_EQ(bar().message(), nullptr);
    slotButton(1).click();
    // Waits, as the program starts in a process of its own. It also shows that a probe set up this
    // way can start, which gives the staysUnstarted checks above their meaning.
    EXPECT_TRUE(LaunchProbe::waitForStart(probe).has_value());
}

}  // namespace

}  // namespace editing_test
