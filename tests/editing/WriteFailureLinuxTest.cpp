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

struct FaultCase {
    const char* what;
    StoreAction action;
    std::function<void(const fs::path& folder)> beforeStart;  // the bar then starts there
    std::function<void(const fs::path& folder)> beforeWrite;
    RecordFileError error;  // what the message is about
};

void noFault(const fs::path& /*folder*/) {}

// Each fault, met by each kind of write, keeps its window and the file as they were, and
// each way out leads back to the bar: Try Again keeps the window for another try and Give Up
// ends the edit, and the chooser, which has a close box, says OK alone.
TEST_F(WriteFailureTest, AWriteThatKeepsFailingKeepsTheFileAndLeadsBackToTheBar) {
    const auto readOnlyFile = [](const fs::path& folder) {
        fs::permissions(folder / "C12323.txt", fs::perms::owner_read);
    };
    const std::vector<FaultCase> cases = {
        {"a folder the user may not write", StoreAction::SaveProgram,
         [](const fs::path& folder) {
             fs::remove(folder / "C12323.txt");
             fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
         },
         noFault, noPermission()},
        {"a pipe in the record file's place", StoreAction::SaveProgram,
         [](const fs::path& folder) {
             fs::remove(folder / "C12323.txt");
             ASSERT_EQ(mkfifo((folder / "C12323.txt").c_str(), 0600), 0);
         },
         noFault, RecordFileError(Kind::CannotOpen, {}, Reason::NotAFile)},
        {"a folder removed before the program is saved", StoreAction::SaveProgram, noFault,
         [](const fs::path& folder) { fs::remove_all(folder); },
         RecordFileError(Kind::CannotOpen, {}, Reason::FolderMissing)},
        {"a file the user may not write, at the name", StoreAction::SaveName, noFault, readOnlyFile,
         noPermission()},
        // The program went into a file that left with its folder, so the message may not say
        // it was saved.
        {"a folder removed before the name is saved", StoreAction::SaveName, noFault,
         [](const fs::path& folder) { fs::remove_all(folder); },
         RecordFileError(Kind::CannotOpen, {}, Reason::FolderMissing)},
        {"a file the user may not write, at Clear", StoreAction::ClearSlot, noFault, readOnlyFile,
         noPermission()},
    };
    int number = 0;
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = m_directory.path() / ("case" + std::to_string(++number));
        fs::create_directory(folder);
        support::ScratchDirectory::writeFile(folder / "C12323.txt", m_before);
        support::ScratchDirectory::writeFile(folder / "tool", "");
        c.beforeStart(folder);
        fs::current_path(folder);
        {
            const support::WithoutFileOverride asUser;
            restart();
            const std::vector<std::string> captionsBefore = captions();
            fake::FakeWindow& step = windowFor(c.action);
            c.beforeWrite(folder);
            const bool fileStays = fs::is_regular_file("C12323.txt");
            const std::string before = fileStays ? fileBytes() : std::string();

            step.commandButton("Command1").click();
            const std::string text = messageOver(step).text;
            EXPECT_EQ(text, EditingMessages::writeFailed(c.error, c.action, "New"));
            if (c.action == StoreAction::ClearSlot) {
                EXPECT_EQ(messageOver(step).buttons, Buttons{"OK"});
                step.pressMessageButton("OK");
                EXPECT_TRUE(step.isVisible());
                EXPECT_TRUE(isEditMode());
                step.clickCloseBox();  // the way out
                EXPECT_FALSE(step.isVisible());
                EXPECT_TRUE(bar().isVisible());
                EXPECT_EQ(captions(), captionsBefore);
            } else {
                EXPECT_EQ(messageOver(step).buttons, (Buttons{"Try Again", "Give Up"}));
                step.pressMessageButton(tryAgain);  // leaves the window as it was, for another OK
                EXPECT_TRUE(step.isVisible());
                EXPECT_EQ(step.message(), nullptr);
                EXPECT_FALSE(bar().isVisible());
                step.commandButton("Command1").click();
                EXPECT_EQ(messageOver(step).text, text);
                step.pressMessageButton(giveUp);
                expectBackOnTheBar(step, captionsBefore);
            }
            if (c.action == StoreAction::SaveProgram) {
                EXPECT_FALSE(m_toolkit.hasWindow("Form14"));
            }
            if (fileStays) {
                EXPECT_EQ(fileBytes(), before);
            }
        }
        fs::current_path(m_directory.path());
        std::error_code ignored;  // the folders of some cases are gone
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    }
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
    EXPECT_EQ(slotButton(2).caption(), "");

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

// A name that reached the file but not the disk, and could not be put back either, may well be
// what the file holds: after Give Up the button shows what the file holds, as the message says,
// and not the old name that the file no longer has.
TEST_F(WriteFailureTest, AfterANameThatCouldNotBeTakenBackTheButtonShowsWhatTheFileHolds) {
    support::ScratchDirectory::writeFile("tool", "");
    fake::FakeWindow& dialog = pickProgram("tool");
    dialog.textBox("Text1").type("New");
    {
        const support::FailingDisk disk(1, 0);  // the name is written, but never reaches the disk
        dialog.commandButton("Command1").click();
    }
    EXPECT_EQ(messageOver(dialog).text,
              EditingMessages::writeFailed(notPutBack(4), StoreAction::SaveName, "New"));
    EXPECT_EQ(recordBytes(4, 5), support::RecordBytes::field("New"));
    dialog.pressMessageButton(giveUp);
    EXPECT_TRUE(bar().isVisible());
    EXPECT_EQ(slotButton(2).caption(), "New");
}

// A swap that the disk fails is taken back: Try Again meets the same failure, and Give Up
// leaves the bar in its old order, in edit mode, with the file byte for byte as it was.
TEST_F(WriteFailureTest, AFailedSwapOffersTryAgainAndGiveUpRestoresTheOrder) {
    editBox().click();
    const std::vector<std::string> captionsBefore = captions();
    const RecordFileError failure(RecordFileError::Kind::ReadWrite,
                                  std::make_error_code(std::errc::io_error));
    {
        const support::FailingDisk disk(0, 0);
        slotButton(2).dragOnto(&slotButton(5));
        EXPECT_EQ(messageOver(bar()).text,
                  EditingMessages::writeFailed(failure, StoreAction::SwapSlots));
        EXPECT_EQ(messageOver(bar()).buttons, (Buttons{"Try Again", "Give Up"}));
        EXPECT_EQ(captions(), captionsBefore);
        EXPECT_EQ(fileBytes(), m_before);

        bar().pressMessageButton("Try Again");
        EXPECT_EQ(messageOver(bar()).text,
                  EditingMessages::writeFailed(failure, StoreAction::SwapSlots));
        bar().pressMessageButton("Give Up");
    }
    EXPECT_EQ(bar().message(), nullptr);
    EXPECT_EQ(captions(), captionsBefore);
    EXPECT_EQ(fileBytes(), m_before);
    EXPECT_TRUE(isEditMode());

    // Where the old bytes cannot be put back, the message names the records, and Give Up
    // shows what the file holds.
    {
        const support::FailingDisk failing(2, 0);  // the names are swapped, then nothing works
        slotButton(2).dragOnto(&slotButton(5));
    }
    EXPECT_TRUE(messageOver(bar()).text.contains("record 4 (the name) and record 7 (the name)"))
        << messageOver(bar()).text;
    bar().pressMessageButton("Give Up");
    EXPECT_EQ(slotButton(5).caption(), "Old");
    EXPECT_EQ(slotButton(2).caption(), "");
    EXPECT_TRUE(isEditMode());
}

}  // namespace

}  // namespace editing_test
