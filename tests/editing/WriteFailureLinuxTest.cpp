// Writes that fail for the file system's reasons on Linux: permissions, a pipe in the record
// file's place, a folder removed while the bar runs, and a disk that fails part way through.
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <system_error>
#include <vector>

#include "editing/EditingMessages.h"
#include "store/RecordFileError.h"
#include "tests/editing/WriteFailureTest.h"
#include "tests/support/FailingDisk.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/WithoutFileOverride.h"

namespace editing_test {

namespace {

using editing::EditingMessages;
using editing::StoreAction;
using store::RecordFileError;
using Buttons = std::vector<std::string>;
using Kind = RecordFileError::Kind;
using Reason = RecordFileError::Reason;
namespace fs = std::filesystem;

RecordFileError noPermission() {
    return RecordFileError(Kind::CannotOpen, std::make_error_code(std::errc::permission_denied),
                           Reason::NoPermission);
}

// A write that the failing disk cut short, whose old bytes could not be put back either.
RecordFileError notPutBack(int record) {
    RecordFileError error(Kind::ReadWrite, std::make_error_code(std::errc::io_error));
    error.addUnrestoredRecord(record);
    return error;
}

struct PlaceCase {
    const char* what;
    std::function<void(const fs::path& folder)> beforeStart;  // the bar then starts there
    std::function<void(const fs::path& folder)> whilePicking = [](const fs::path&) {};
    RecordFileError error;  // what the message is about
};

TEST_F(WriteFailureTest, AWriteThatKeepsFailingLetsTheUserGiveUpAndReturnToTheBar) {
    const std::vector<PlaceCase> cases = {
        {"a folder the user may not write",
         [](const fs::path& folder) {
             fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
         },
         [](const fs::path&) {}, noPermission()},
        {"a pipe in the record file's place",
         [](const fs::path& folder) {
             ASSERT_EQ(mkfifo((folder / "C12323.txt").c_str(), 0600), 0);
         },
         [](const fs::path&) {}, RecordFileError(Kind::CannotOpen, {}, Reason::NotAFile)},
        {"a folder removed after the start", [](const fs::path&) {},
         [](const fs::path& folder) { fs::remove_all(folder); },
         RecordFileError(Kind::CannotOpen, {}, Reason::FolderMissing)},
    };
    int number = 0;
    for (const PlaceCase& c : cases) {
        const fs::path folder = m_directory.path() / ("case" + std::to_string(++number));
        fs::create_directory(folder);
        support::ScratchDirectory::writeFile(folder / "tool", "");
        c.beforeStart(folder);
        fs::current_path(folder);
        {
            const support::WithoutFileOverride asUser;
            restart();
            const std::vector<std::string> captionsBefore = captions();
            fake::FakeWindow& picker = openPicker();
            picker.fileList("File1").click("tool");
            c.whilePicking(folder);

            picker.commandButton("Command1").click();
            const std::string text = messageOver(picker).text;
            EXPECT_EQ(text, EditingMessages::writeFailed(c.error, StoreAction::SaveProgram))
                << c.what;
            EXPECT_EQ(messageOver(picker).buttons, (Buttons{"Try Again", "Give Up"})) << c.what;

            picker.pressMessageButton(tryAgain);  // leaves the picker as it was, for another OK
            EXPECT_TRUE(picker.isVisible()) << c.what;
            EXPECT_EQ(picker.message(), nullptr) << c.what;
            EXPECT_FALSE(bar().isVisible()) << c.what;
            picker.commandButton("Command1").click();
            EXPECT_EQ(messageOver(picker).text, text) << c.what;

            picker.pressMessageButton(giveUp);
            expectBackOnTheBar(picker, captionsBefore);
            EXPECT_FALSE(m_toolkit.hasWindow("Form14")) << c.what;
        }
        fs::current_path(m_directory.path());
        std::error_code ignored;  // the folder of the last case is gone
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    }
}

TEST_F(WriteFailureTest, ANameThatCannotBeSavedSaysThatTheProgramWasAndGivingUpKeepsTheOldName) {
    support::ScratchDirectory::writeFile("tool", "");
    fake::FakeWindow& dialog = pickProgram("tool");
    ASSERT_EQ(m_store.readPath(store::SlotNumber(2)).value_or("?"), pathOf("tool"));
    const std::vector<std::string> captionsBefore = captions();

    fs::permissions("C12323.txt", fs::perms::owner_read);
    const support::WithoutFileOverride asUser;
    dialog.textBox("Text1").type("New");
    dialog.commandButton("Command1").click();
    EXPECT_EQ(messageOver(dialog).text,
              EditingMessages::writeFailed(noPermission(), StoreAction::SaveName, "New"));

    dialog.pressMessageButton(giveUp);
    expectBackOnTheBar(dialog, captionsBefore);
    EXPECT_EQ(slotButton(2).caption(), "Old");
    EXPECT_EQ(m_store.loadName(store::SlotNumber(2)).value_or("?"), "Old");
    EXPECT_EQ(m_store.readPath(store::SlotNumber(2)).value_or("?"), pathOf("tool"));
}

// The program went into a file that left with its folder, so the message may not say it
// was saved.
TEST_F(WriteFailureTest, ANameThatFailsAfterTheFolderWasRemovedSaysThatTheProgramWentWithIt) {
    const fs::path folder = m_directory.path() / "removed";
    fs::create_directory(folder);
    fs::current_path(folder);
    restart();
    support::ScratchDirectory::writeFile("tool", "");
    fake::FakeWindow& dialog = pickProgram("tool");
    const std::vector<std::string> captionsBefore = captions();

    fs::remove_all(folder);
    dialog.textBox("Text1").type("New");
    dialog.commandButton("Command1").click();
    EXPECT_EQ(
        messageOver(dialog).text,
        EditingMessages::writeFailed(RecordFileError(Kind::CannotOpen, {}, Reason::FolderMissing),
                                     StoreAction::SaveName, "New"));
    dialog.pressMessageButton(giveUp);
    expectBackOnTheBar(dialog, captionsBefore);
    fs::current_path(m_directory.path());
}

// The chooser has a close box, so its message offers no choice.
TEST_F(WriteFailureTest, AClearThatFailsLeavesTheChooserTheBarAndTheFileAsTheyWere) {
    fs::permissions("C12323.txt", fs::perms::owner_read);
    const support::WithoutFileOverride asUser;

    fake::FakeWindow& chooser = openChooser(2, "Form13");
    chooser.commandButton("Command1").click();
    EXPECT_EQ(messageOver(chooser).text,
              EditingMessages::writeFailed(noPermission(), StoreAction::ClearSlot));
    EXPECT_EQ(messageOver(chooser).buttons, (Buttons{"OK"}));
    EXPECT_TRUE(chooser.isVisible());
    EXPECT_EQ(slotButton(2).caption(), "Old");
    EXPECT_TRUE(isEditMode());
    EXPECT_EQ(fileBytes(), m_before);

    chooser.pressMessageButton("OK");
    chooser.clickCloseBox();  // the way out
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_TRUE(bar().isVisible());
    EXPECT_EQ(fileBytes(), m_before);
}

// When the disk fails part way and the old bytes cannot be put back either, the message says so
// and names the records, rather than that nothing was changed.
TEST_F(WriteFailureTest, AFailureThatCannotBeTakenBackSaysWhichRecordsMayBeHalfWritten) {
    fake::FakeWindow& chooser = openChooser(2, "Form13");
    {
        const support::FailingDisk disk(1, 1);  // the name is cleared, then the disk fails
        chooser.commandButton("Command1").click();
    }
    EXPECT_EQ(messageOver(chooser).text,
              EditingMessages::writeFailed(notPutBack(4), StoreAction::ClearSlot));
    std::string nameCleared = m_before;
    support::RecordBytes::put(nameCleared, 4, std::string(20, ' '));
    EXPECT_EQ(fileBytes(), nameCleared);
    chooser.pressMessageButton("OK");
    chooser.commandButton("Command1").click();  // the disk works again
    EXPECT_EQ(chooser.message(), nullptr);
    EXPECT_EQ(slotButton(2).caption(), std::string(20, ' '));

    support::ScratchDirectory::writeFile("tool", "");
    fake::FakeWindow& picker = openPicker();
    picker.fileList("File1").click("tool");
    {
        const support::FailingDisk disk(1, 0);  // the path is written, but never reaches the disk
        picker.commandButton("Command1").click();
    }
    EXPECT_EQ(
        messageOver(picker).text,
        EditingMessages::writeFailed(notPutBack(12), StoreAction::SaveProgram, pathOf("tool")));
}

}  // namespace

}  // namespace editing_test
