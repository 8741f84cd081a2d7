// A program dropped on a slot in edit mode: stored at once, then the name dialog with the
// program's name filled in; refusals with their messages, and a write that fails.
#include <filesystem>
#include <iostream>
#include <vector>

#include "editing/EditingMessages.h"
#include "launch/DroppedProgram.h"
#include "store/RecordFileError.h"
#include "tests/editing/EditingTest.h"
#include "tests/support/LaunchProbe.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/StoredPath.h"

#ifndef _WIN32
#include <unistd.h>

#include "tests/support/OtherUser.h"
#endif

namespace editing_test {

namespace {

using Kind = store::RecordFileError::Kind;
using Reason = store::RecordFileError::Reason;
using editing::EditingMessages;
using editing::StoreAction;
using launch::DropRefusal;
using platform::PathText;
using store::RecordFileError;
using support::LaunchProbe;
using support::RecordBytes;
using support::ScratchDirectory;
using toolkit::DropAnswer;
using toolkit::DropItems;
using Buttons = std::vector<std::string>;
namespace fs = std::filesystem;

// Each test starts with the box ticked on a running bar. Drops go in through a slot's button, and
// results are read back from the record file, the bar's message and the slot's name dialog. A
// finished or abandoned edit unticks the box, so a test that goes on to another edit has to click
// it again.
class ProgramDropTest : public EditingTest {
protected:
    ProgramDropTest() { editBox().click(); }

    // The flag after the list is true where a remote address is part of the drop; a lone local
    // file has it false.
    static DropItems oneFile(const fs::path& file) { return {{PathText::utf8(file)}, false}; }
    // Takes the bytes read before the drop, so it also notices a write that leaves the captions
    // alone. The box must still be ticked: a refused drop does not end edit mode, unlike Give Up
    // after a failed write.
    void expectNothingHappened(const std::string& fileBefore) {
        EXPECT_EQ(fileBytes(), fileBefore);
        EXPECT_TRUE(bar().isVisible());
        EXPECT_TRUE(isEditMode());
        EXPECT_FALSE(m_toolkit.hasWindow("Form16"));
    }
};

TEST_F(ProgramDropTest, AProgramIsStoredAndTheNameDialogOffersItsName) {
    const fs::path probe = LaunchProbe::make("my probe");
    const std::string path = PathText::utf8(probe);
    // The answer while hovering and the answer to the drop itself are checked apart, since the
    // user sees the first before letting go.
    EXPECT_EQ(slotButton(3).dragOver(oneFile(probe)), DropAnswer::Accept);
    EXPECT_EQ(slotButton(3).drop(oneFile(probe)), DropAnswer::Accept);
    // Slot 3 keeps its path in record 13 and its name in record 5, as slot 1 does in 11 and 3. The
    // path is already on disk here, before the name dialog is answered.
    EXPECT_EQ(recordBytes(13, path.size() + 2), RecordBytes::field(path));
    EXPECT_FALSE(bar().isVisible());
    EXPECT_FALSE(m_toolkit.hasWindow("Form15"));  // no chooser on the way
    fake::FakeWindow& nameDialog = window("Form16");
    EXPECT_TRUE(nameDialog.isVisible());
    EXPECT_EQ(nameDialog.textBox("Text1").text(), "my probe");
    // The selection is what lets the typing further down replace the offered name without clearing
    // the box first.
    EXPECT_TRUE(nameDialog.textBox("Text1").isAllSelected());
    EXPECT_TRUE(isEditMode());

    nameDialog.commandButton("Command1").click();  // one OK keeps the name
    // The field takes two bytes more than its text: the 8 characters of "my probe" make 10.
    EXPECT_EQ(recordBytes(5, 10), RecordBytes::field("my probe"));
    EXPECT_EQ(slotButton(3).caption(), "my probe");
    EXPECT_TRUE(bar().isVisible());
    EXPECT_FALSE(isEditMode());
    // The OK ended edit mode, so this click launches the program instead of opening a chooser.
    slotButton(3).click();
    EXPECT_TRUE(LaunchProbe::waitForStart(probe).has_value());

    // Back to edit mode for a second drop on the same slot. It brings up the same dialog window,
    // so the reference taken above still serves.
    editBox().click();
    slotButton(3).drop(oneFile(probe));
    nameDialog.textBox("Text1").type("Mine");  // typing replaces the offered name
    // Return in the text box does the work of the OK button.
    nameDialog.textBox("Text1").pressReturn();
    EXPECT_EQ(slotButton(3).caption(), "Mine");
}

// The drop cursor says no before the user lets go, and a drop there does nothing.
TEST_F(ProgramDropTest, WhatIsNotOneProgramIsRefusedBeforeTheDrop) {
    const fs::path probe = LaunchProbe::make("probe");
    const fs::path other = LaunchProbe::make("other");
    ScratchDirectory::writeFile("notes.txt", "");
    fs::create_directory("a folder");
    // Read once for the whole table: no case may change the file, so the same bytes hold after
    // each of them.
    const std::string before = fileBytes();
    const struct {
        const char* what;
        DropItems items;
    } cases[] = {
        {"two programs", {{PathText::utf8(probe), PathText::utf8(other)}, false}},
        {"a folder", oneFile(m_directory.path() / "a folder")},
        {"a file that is no program", oneFile(m_directory.path() / "notes.txt")},
        {"a file that is gone", oneFile(m_directory.path() / "gone")},
        {"a program and a remote address", {{PathText::utf8(probe)}, true}},
        {"a remote address alone", {{}, true}},
        {"a program by a relative path", {{PathText::utf8(probe.filename())}, false}},
        {"an empty item", {{""}, false}},
        {"an option", {{"--evil-option=1"}, false}},
        {"an address as a path", {{"http://example.invalid/x"}, false}},
    };
    // Hovering and dropping must agree for each case. No message appears either, because the
    // refusal is already given by the answer; messages are for drops that are accepted and then
    // fail.
    for (const auto& c : cases) {
        EXPECT_EQ(slotButton(2).dragOver(c.items), DropAnswer::Refuse) << c.what;
        EXPECT_EQ(slotButton(2).drop(c.items), DropAnswer::Refuse) << c.what;
        EXPECT_EQ(bar().message(), nullptr) << c.what;
        expectNothingHappened(before);
    }
}

// Another program may post a drop to the bar while it is hidden for an edit, here slot 3's:
// it must not start an edit of another slot.
TEST_F(ProgramDropTest, ADropPostedToTheBarHiddenForAnEditIsRefused) {
    const fs::path probe = LaunchProbe::make("probe");
    // The box is already ticked by the fixture, so openChooser() goes straight to the slot's
    // button.
    openPicker(3, "Form15", "Form4");
    const std::string before = fileBytes();
    // With the bar still visible this would be an ordinary drop and the check below would prove
    // nothing, so the test stops here.
    ASSERT_FALSE(bar().isVisible());
    EXPECT_EQ(slotButton(1).postDrop(oneFile(probe)), DropAnswer::Refuse);
    EXPECT_EQ(fileBytes(), before);
    EXPECT_FALSE(m_toolkit.hasWindow("Form16"));
    // The edit under way is left as it was, with its picker still open.
    EXPECT_TRUE(window("Form4").isVisible());
}

TEST_F(ProgramDropTest, APathTooLongToStoreIsRefusedWithTheStoresMessageAndNothingWritten) {
    fs::path deep = m_directory.path();
    // Each round adds 26 characters, 25 for the name and one for the separator. From a scratch
    // path of 40 the lengths run 66, 92, 118, 144, and the loop ends at the first above 130,
    // however short the scratch path is.
    while (deep.native().size() <= 130) {
        deep /= "a-folder-with-a-long-name";
    }
    fs::create_directories(deep);
    const fs::path program = LaunchProbe::make(deep / "program");
    const std::string before = fileBytes();
    // The drop is accepted because the item is one real program; the length comes up when it is
    // stored, and so is told by a message.
    EXPECT_EQ(slotButton(4).drop(oneFile(program)), DropAnswer::Accept);

    ASSERT_NE(bar().message(), nullptr);
    // This kind of failure passes the program's path to the message as well, unlike the failed
    // open in the next test.
    EXPECT_EQ(bar().message()->text, EditingMessages::writeFailed(
                                         RecordFileError(Kind::BadRecordLength),
                                         StoreAction::SaveDroppedProgram, PathText::utf8(program)));
    EXPECT_EQ(bar().message()->buttons, (Buttons{"OK"}));  // trying again cannot mend it
    bar().pressMessageButton("OK");
    expectNothingHappened(before);
}

// The record file's place is taken by a folder until the user moves it away.
TEST_F(ProgramDropTest, AWriteThatFailsCanBeTriedAgainOrGivenUp) {
    const fs::path probe = LaunchProbe::make("probe");
    const std::string path = PathText::utf8(probe);
    const std::vector<std::string> captionsBefore = captions();
    // The file has to go first, as a folder cannot be created under a name that is taken.
    fs::remove("C12323.txt");
    fs::create_directory("C12323.txt");

    // Slot 5 ends with Give Up. Slot 6 leaves the loop with its message still open, so that the
    // retry after the loop can succeed.
    for (const int slot : {5, 6}) {
        slotButton(slot).drop(oneFile(probe));
        ASSERT_NE(bar().message(), nullptr) << slot;
        const std::string text = bar().message()->text;
        EXPECT_EQ(text, EditingMessages::writeFailed(
                            RecordFileError(Kind::CannotOpen, {}, Reason::NotAFile),
                            StoreAction::SaveDroppedProgram));
        EXPECT_EQ(bar().message()->buttons, (Buttons{"Try Again", "Give Up"}));
        bar().pressMessageButton("Try Again");  // still a folder: asked again
        ASSERT_NE(bar().message(), nullptr) << slot;
        EXPECT_EQ(bar().message()->text, text);
        EXPECT_TRUE(bar().isVisible());
        if (slot == 5) {
            bar().pressMessageButton("Give Up");
            EXPECT_EQ(bar().message(), nullptr);
            EXPECT_TRUE(bar().isVisible());
            EXPECT_FALSE(isEditMode());
            EXPECT_EQ(captions(), captionsBefore);
            EXPECT_FALSE(m_toolkit.hasWindow("Form18"));
            EXPECT_TRUE(fs::is_directory("C12323.txt"));
            // Give Up ended edit mode, and slot 6 needs it for its drop.
            editBox().click();
        }
    }
    // The folder is empty, so a plain remove is enough, and the record file can be created in its
    // place.
    fs::remove("C12323.txt");
    // The retry goes on where the drop stopped: it stores the path, hides the bar and offers the
    // program's name, with no second drop.
    bar().pressMessageButton("Try Again");
    EXPECT_EQ(support::StoredPath::read(m_store, store::SlotNumber(6)).value_or("?"), path);
    EXPECT_FALSE(bar().isVisible());
    EXPECT_EQ(window("Form19").textBox("Text1").text(), "probe");
}

#ifndef _WIN32
// A desktop entry gives its command, stored as a command line that splits back into the same
// words, and its name; entries the bar cannot start are refused with a message.
TEST_F(ProgramDropTest, ADesktopEntryGivesItsCommandAndNameOrIsRefusedWithAMessage) {
    const fs::path probe = LaunchProbe::make("probe");
    // The path is quoted because it may hold spaces. The %U stands for addresses handed over by a
    // launcher; the bar has none, so the stored command must end at --new-window.
    const std::string exec = "Exec=\"" + PathText::utf8(probe) + "\" --new-window %U\n";
    ScratchDirectory::writeFile("tool.desktop",
                                "[Desktop Entry]\nType=Application\nName=Probe Tool\n" + exec);
    EXPECT_EQ(slotButton(7).drop(oneFile(m_directory.path() / "tool.desktop")), DropAnswer::Accept);
    EXPECT_EQ(support::StoredPath::read(m_store, store::SlotNumber(7)).value_or("?"),
              "\"" + PathText::utf8(probe) + "\" --new-window");
    fake::FakeWindow& nameDialog = window("Form20");
    // The name comes from the entry's Name line, not from the file name, which would give "tool".
    EXPECT_EQ(nameDialog.textBox("Text1").text(), "Probe Tool");
    nameDialog.commandButton("Command1").click();
    slotButton(7).click();
    const auto started = LaunchProbe::waitForStart(probe);
    ASSERT_TRUE(started.has_value());
    // A single argument shows both that the stored line splits back correctly and that %U was not
    // passed on as a word.
    EXPECT_EQ(started->arguments, std::vector<std::string>{"--new-window"});

    editBox().click();
    const std::string before = fileBytes();
    const struct {
        const char* file;
        std::string entry;
        DropRefusal refusal;
    } refused[] = {
        {"console.desktop", "Name=Top\nTerminal=true\n" + exec, DropRefusal::RunsInTerminal},
        {"hidden.desktop", "Name=Gone\nHidden=true\n" + exec, DropRefusal::BrokenEntry},
        {"quoted.desktop", "Name=Quote\nExec=probe \"say \\\\\"hi\\\\\"\"\n",
         DropRefusal::Unrepresentable},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.file);
        ScratchDirectory::writeFile(c.file, "[Desktop Entry]\nType=Application\n" + c.entry);
        EXPECT_EQ(slotButton(8).drop(oneFile(m_directory.path() / c.file)), DropAnswer::Accept)
            << c.file;
        EXPECT_NE(bar().message(), nullptr);
        // A missing message fails the check above but must not be dereferenced; the test then
        // carries on with the remaining entries.
        if (bar().message() != nullptr) {
            EXPECT_EQ(bar().message()->text, EditingMessages::dropRefused(c.file, c.refusal));
            EXPECT_EQ(bar().message()->buttons, (Buttons{"OK"})) << c.file;
            bar().pressMessageButton("OK");
        }
        EXPECT_EQ(fileBytes(), before) << c.file;
        EXPECT_TRUE(bar().isVisible()) << c.file;
        EXPECT_TRUE(isEditMode()) << c.file;
        EXPECT_FALSE(m_toolkit.hasWindow("Form21")) << c.file;
    }
}

// An entry that is not read says why: its size, whoever else may change it, or, with the
// owner's name, another user's entry or another user's link on the way to it.
TEST_F(ProgramDropTest, AnEntryThatIsNotReadIsRefusedWithItsCause) {
    // The closing # turns whatever is appended into a comment, so the padded copy stays a
    // well-formed entry and its size is the one thing against it.
    const std::string entry = "[Desktop Entry]\nType=Application\nName=Tool\nExec=probe\n#";
    const std::size_t mebibyte = std::size_t{1024} * 1024;
    // The entry's 55 bytes come on top of a full mebibyte, 1048631 in all.
    ScratchDirectory::writeFile("huge.desktop", entry + std::string(mebibyte, 'x'));
    ScratchDirectory::writeFile("open.desktop", entry);
    fs::permissions("open.desktop", fs::perms::others_write, fs::perm_options::add);
    const std::string me = support::OtherUser::accountName(::geteuid());
    const std::string other = support::OtherUser::accountName(support::OtherUser::id);
    // Giving a file to another user takes root, so two of the four cases depend on it.
    const bool asRoot = support::OtherUser::canGiveAway();
    if (asRoot) {
        ScratchDirectory::writeFile("theirs.desktop", entry);
        support::OtherUser::giveAway("theirs.desktop");
        ScratchDirectory::writeFile("system.desktop", entry);
        // The chain is my-link, their-link, system.desktop. Both ends stay with the test's own
        // user, so the refusal can come only from the link in the middle.
        fs::create_symlink("system.desktop", "their-link.desktop");
        support::OtherUser::giveAway("their-link.desktop");
        fs::create_symlink("their-link.desktop", "my-link.desktop");
    }
    const std::string before = fileBytes();
    // A refusal may stand alone or carry an account name: the test's own user for the entry open
    // to others, the other user for the foreign ones.
    const struct {
        const char* file;
        bool needsRoot;
        launch::DropError refusal;
    } refused[] = {
        {"huge.desktop", false, launch::DropRefusal::TooLarge},
        {"open.desktop", false, {launch::DropRefusal::OpenToOthers, me}},
        {"theirs.desktop", true, {launch::DropRefusal::ForeignOwner, other}},
        {"my-link.desktop", true, {launch::DropRefusal::ForeignLink, other}},
    };
    for (const auto& c : refused) {
        // Without root these files were not created, and the drop would be refused as a missing
        // file instead.
        if (c.needsRoot && !asRoot) {
            std::cout << "skipped without root: " << c.file << '\n';
            continue;
        }
        SCOPED_TRACE(c.file);
        EXPECT_EQ(slotButton(8).drop(oneFile(m_directory.path() / c.file)), DropAnswer::Accept);
        ASSERT_NE(bar().message(), nullptr);
        EXPECT_EQ(bar().message()->text, EditingMessages::dropRefused(c.file, c.refusal));
        // The message is closed before the next case, so that each one is checked against its own
        // text.
        bar().pressMessageButton("OK");
        expectNothingHappened(before);
    }
}
#endif

}  // namespace

}  // namespace editing_test
