// Every message the editing windows give, word for word, and for a failed write the box it
// comes in. The windows' own tests check which message reaches the user when and compare it
// with these; the wording is checked here.
#include "editing/EditingMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <system_error>
#include <vector>

#include "launch/DroppedProgram.h"
#include "store/RecordFileError.h"

namespace editing_test {

namespace {

using editing::EditingMessages;
using editing::StoreAction;
using launch::DropRefusal;
using store::RecordFileError;
using Kind = RecordFileError::Kind;
using Reason = RecordFileError::Reason;

// As the system words it, which differs between the C libraries.
std::string inBrackets(std::errc cause) {
    return " (" + std::make_error_code(cause).message() + ")";
}

enum class Box { Ok, TryAgainOrGiveUp };

struct MessageCase {
    StoreAction action;
    RecordFileError error;
    std::string text;  // what was to be stored
    Box box;
    std::string message;
};

const RecordFileError tooLong(Kind::BadRecordLength);
const RecordFileError badCharacter(Kind::Unrepresentable);
const RecordFileError noPermission(Kind::CannotOpen,
                                   std::make_error_code(std::errc::permission_denied),
                                   Reason::NoPermission);
const RecordFileError notAFile(Kind::CannotOpen, {}, Reason::NotAFile);
const RecordFileError folderMissing(Kind::CannotOpen,
                                    std::make_error_code(std::errc::no_such_file_or_directory),
                                    Reason::FolderMissing);
const RecordFileError fileMissing(Kind::CannotOpen,
                                  std::make_error_code(std::errc::no_such_file_or_directory),
                                  Reason::FileMissing);
const RecordFileError cannotOpen(Kind::CannotOpen,
                                 std::make_error_code(std::errc::device_or_resource_busy));
const RecordFileError writeFailed(Kind::ReadWrite,
                                  std::make_error_code(std::errc::no_space_on_device));
const RecordFileError writeFailedUnsaid(Kind::ReadWrite);

// A write that failed and whose old bytes could not be put back either.
RecordFileError notPutBack(const std::vector<int>& records) {
    RecordFileError error(Kind::ReadWrite, std::make_error_code(std::errc::io_error));
    for (const int record : records) {
        error.addUnrestoredRecord(record);
    }
    return error;
}

const std::string folderGone =
    "the folder the bar was started in, which holds C12323.txt, no longer exists";
const std::string startElsewhere =
    "Nothing can be saved until the bar is started again from a folder that exists.";
const std::string slotKept = " Give Up goes back to the bar; the slot stays as it was.";
const std::string orderKept = " Give Up goes back to the bar; the buttons stay in their old order.";
const std::string nameKept = " Give Up goes back to the bar; the button keeps its old name.";

std::vector<MessageCase> messageCases() {
    return {
        {StoreAction::ClearSlot, noPermission, "", Box::Ok,
         "The slot could not be cleared: C12323.txt or its folder may not be written" +
             inBrackets(std::errc::permission_denied) +
             ". Nothing was changed.\n\nMake the file and its folder writable, then click Clear "
             "again."},
        {StoreAction::ClearSlot, notAFile, "", Box::Ok,
         "The slot could not be cleared: C12323.txt in the bar's folder is not a file but a "
         "folder, device or pipe. Nothing was changed.\n\nMove it out of the way, then click "
         "Clear again."},
        {StoreAction::ClearSlot, writeFailed, "", Box::Ok,
         "The slot could not be cleared: writing C12323.txt failed" +
             inBrackets(std::errc::no_space_on_device) +
             ". Nothing was changed.\n\nCheck that the disk has room and works, then click Clear "
             "again."},
        {StoreAction::ClearSlot, RecordFileError::untrusted(Reason::OwnedByOther, "mallory"), "",
         Box::Ok,
         "The slot could not be cleared: C12323.txt belongs to mallory, not to you. Nothing was "
         "changed.\n\nStart Vornic Bar in a folder of your own."},
        {StoreAction::ClearSlot, folderMissing, "", Box::Ok,
         "The slot could not be cleared: " + folderGone + ". Nothing was changed.\n\n" +
             startElsewhere},
        // Never "Nothing was changed" where that may be false: the records are named.
        {StoreAction::ClearSlot, notPutBack({4}), "", Box::Ok,
         "The slot could not be cleared: writing C12323.txt failed" +
             inBrackets(std::errc::io_error) +
             ". The slot may be half cleared: record 4 (the name) of C12323.txt could not be put "
             "back as it was.\n\nCheck that the disk has room and works, then click Clear again."},
        {StoreAction::ClearSlot, notPutBack({18, 10}), "", Box::Ok,
         "The slot could not be cleared: writing C12323.txt failed" +
             inBrackets(std::errc::io_error) +
             ". The slot may be half cleared: record 10 (the name) and record 18 (the program's "
             "path) of C12323.txt could not be put back as they were.\n\nCheck that the disk has "
             "room and works, then click Clear again."},

        {StoreAction::SaveProgram, tooLong, std::string(130, 'p'), Box::TryAgainOrGiveUp,
         "The program could not be saved: the program's path is 130 bytes long, but a slot "
         "holds at most 126. Nothing was changed.\n\nChoose Try Again, pick a program with a "
         "shorter path (or move it to a folder with one) and press OK." +
             slotKept},
        {StoreAction::SaveProgram, badCharacter, "/opt/x", Box::TryAgainOrGiveUp,
         "The program could not be saved: the program's path holds a character that cannot be "
         "stored in C12323.txt. Nothing was changed.\n\nChoose Try Again, pick a program whose "
         "path uses other characters and press OK." +
             slotKept},
        {StoreAction::SaveProgram, cannotOpen, "/opt/x", Box::TryAgainOrGiveUp,
         "The program could not be saved: C12323.txt cannot be opened for writing in this "
         "folder" +
             inBrackets(std::errc::device_or_resource_busy) +
             ". Nothing was changed.\n\nMake the file and its folder writable, then choose Try "
             "Again and press OK." +
             slotKept},
        {StoreAction::SaveProgram, folderMissing, "/opt/x", Box::TryAgainOrGiveUp,
         "The program could not be saved: " + folderGone + ". Nothing was changed.\n\n" +
             startElsewhere + slotKept},
        {StoreAction::SaveProgram, notPutBack({11}), "/opt/x", Box::TryAgainOrGiveUp,
         "The program could not be saved: writing C12323.txt failed" +
             inBrackets(std::errc::io_error) +
             ". The slot may be half written: record 11 (the program's path) of C12323.txt "
             "could not be put back as it was.\n\nCheck that the disk has room and works, then "
             "choose Try Again and press OK. Give Up goes back to the bar; the button keeps its "
             "name."},

        {StoreAction::SaveName, tooLong, std::string(127, 'n'), Box::TryAgainOrGiveUp,
         "The name could not be saved: the name is 127 bytes long, but a slot holds at most "
         "126. The new program was saved; the name was not.\n\nChoose Try Again, shorten the "
         "name and press OK." +
             nameKept},
        {StoreAction::SaveName, badCharacter, "x", Box::TryAgainOrGiveUp,
         "The name could not be saved: the name holds a character that cannot be stored in "
         "C12323.txt. The new program was saved; the name was not.\n\nChoose Try Again, use "
         "other characters and press OK." +
             nameKept},
        {StoreAction::SaveName, noPermission, "New", Box::TryAgainOrGiveUp,
         "The name could not be saved: C12323.txt or its folder may not be written" +
             inBrackets(std::errc::permission_denied) +
             ". The new program was saved; the name was not.\n\nMake the file and its folder "
             "writable, then choose Try Again and press OK." +
             nameKept},
        // The program went into a file that left with its folder.
        {StoreAction::SaveName, folderMissing, "New", Box::TryAgainOrGiveUp,
         "The name could not be saved: " + folderGone +
             ". The new program was lost with it, and the name was not saved.\n\n" +
             startElsewhere + nameKept},
        {StoreAction::SaveName, notPutBack({3}), "New", Box::TryAgainOrGiveUp,
         "The name could not be saved: writing C12323.txt failed" +
             inBrackets(std::errc::io_error) +
             ". The new program was saved; the name may be half written: record 3 (the name) of "
             "C12323.txt could not be put back as it was.\n\nCheck that the disk has room and "
             "works, then choose Try Again and press OK. Give Up goes back to the bar; the "
             "button shows the name as the file now holds it."},
        {StoreAction::SaveName, writeFailedUnsaid, "New", Box::TryAgainOrGiveUp,
         "The name could not be saved: writing C12323.txt failed. The new program was saved; "
         "the name was not.\n\nCheck that the disk has room and works, then choose Try Again "
         "and press OK." +
             nameKept},
        {StoreAction::SaveName, RecordFileError::untrusted(Reason::LinkOwnedByOther, "mallory"),
         "New", Box::TryAgainOrGiveUp,
         "The name could not be saved: C12323.txt is reached through a link that belongs to "
         "mallory, not to you. The new program was saved; the name was not.\n\nStart Vornic Bar "
         "in a folder of your own." +
             nameKept},

        // Trying again cannot mend a dropped text, which has no dialog to change it in.
        {StoreAction::SaveDroppedProgram, tooLong, std::string(200, 'd'), Box::Ok,
         "The dropped program could not be saved: the program's path or command is 200 bytes "
         "long, but a slot holds at most 126. Nothing was changed.\n\nDrop a program with a "
         "shorter path, or move it to a folder with one."},
        {StoreAction::SaveDroppedProgram, badCharacter, "/opt/x", Box::Ok,
         "The dropped program could not be saved: the program's path or command holds a "
         "character that cannot be stored in C12323.txt. Nothing was changed.\n\nDrop a program "
         "whose path uses other characters."},
        {StoreAction::SaveDroppedProgram, notAFile, "/opt/x", Box::TryAgainOrGiveUp,
         "The dropped program could not be saved: C12323.txt in the bar's folder is not a file "
         "but a folder, device or pipe. Nothing was changed.\n\nMove it out of the way, then "
         "choose Try Again." +
             slotKept},
        {StoreAction::SaveDroppedProgram,
         RecordFileError::untrusted(Reason::OpenToOthers, "mallory"), "/opt/x",
         Box::TryAgainOrGiveUp,
         "The dropped program could not be saved: C12323.txt belongs to mallory, but other users "
         "may change or replace it. Nothing was changed.\n\nStart Vornic Bar in a folder of your "
         "own." +
             slotKept},

        {StoreAction::SwapSlots, writeFailed, "", Box::TryAgainOrGiveUp,
         "The buttons could not be swapped: writing C12323.txt failed" +
             inBrackets(std::errc::no_space_on_device) +
             ". Nothing was changed.\n\nCheck that the disk has room and works, then choose Try "
             "Again." +
             orderKept},
        {StoreAction::SwapSlots, notPutBack({13, 4, 12, 5}), "", Box::TryAgainOrGiveUp,
         "The buttons could not be swapped: writing C12323.txt failed" +
             inBrackets(std::errc::io_error) +
             ". The buttons may be half swapped: record 4 (the name), record 5 (the name), record "
             "12 (the program's path) and record 13 (the program's path) of C12323.txt could not "
             "be put back as they were.\n\nCheck that the disk has room and works, then choose "
             "Try Again. Give Up goes back to the bar; the buttons show what the file holds."},
        {StoreAction::SwapSlots, RecordFileError::untrusted(Reason::OwnedByOther, "mallory"), "",
         Box::TryAgainOrGiveUp,
         "The buttons could not be swapped: C12323.txt belongs to mallory, not to you. Nothing "
         "was changed.\n\nStart Vornic Bar in a folder of your own." +
             orderKept},
        {StoreAction::SwapSlots, fileMissing, "", Box::TryAgainOrGiveUp,
         "The buttons could not be swapped: C12323.txt is no longer in the bar's folder. Nothing "
         "was changed.\n\nPut it back, then choose Try Again." +
             orderKept},
        {StoreAction::SwapSlots, noPermission, "", Box::TryAgainOrGiveUp,
         "The buttons could not be swapped: C12323.txt or its folder may not be written" +
             inBrackets(std::errc::permission_denied) +
             ". Nothing was changed.\n\nMake the file and its folder writable, then choose Try "
             "Again." +
             orderKept},
    };
}

std::string keyOf(StoreAction action, const RecordFileError& error) {
    return "action " + std::to_string(static_cast<int>(action)) + ", kind " +
           std::to_string(static_cast<int>(error.kind())) + ", reason " +
           std::to_string(static_cast<int>(error.reason()));
}

TEST(EditingMessagesTest, EachFailureHasItsWordsAndItsBox) {
    for (const MessageCase& c : messageCases()) {
        EXPECT_EQ(EditingMessages::writeFailed(c.error, c.action, c.text), c.message)
            << keyOf(c.action, c.error);
        EXPECT_EQ(EditingMessages::offersTryAgain(c.error, c.action),
                  c.box == Box::TryAgainOrGiveUp)
            << keyOf(c.action, c.error);
    }
}

// Whatever the failure, the words never ask for a button the box lacks, and a box with Give
// Up says what giving up keeps.
TEST(EditingMessagesTest, TheWordsNameOnlyTheButtonsOfTheirBox) {
    const std::vector<RecordFileError> fileErrors = {
        noPermission,        notAFile,
        folderMissing,       cannotOpen,
        writeFailed,         writeFailedUnsaid,
        notPutBack({5, 13}), RecordFileError::untrusted(Reason::OwnedByOther, "mallory"),
        fileMissing,
    };
    const std::vector<RecordFileError> textErrors = {tooLong, badCharacter};
    const std::vector<StoreAction> actions = {
        StoreAction::ClearSlot, StoreAction::SaveProgram, StoreAction::SaveName,
        StoreAction::SaveDroppedProgram, StoreAction::SwapSlots};
    for (const StoreAction action : actions) {
        std::vector<RecordFileError> errors = fileErrors;
        // A clear and a swap store no text of their own.
        if (action != StoreAction::ClearSlot && action != StoreAction::SwapSlots) {
            errors.insert(errors.end(), textErrors.begin(), textErrors.end());
        }
        for (const RecordFileError& error : errors) {
            const std::string text = EditingMessages::writeFailed(error, action, "text");
            if (EditingMessages::offersTryAgain(error, action)) {
                EXPECT_TRUE(text.contains(" Give Up goes back to the bar; "))
                    << keyOf(action, error);
            } else {
                EXPECT_FALSE(text.contains("Try Again")) << keyOf(action, error) << ": " << text;
                EXPECT_FALSE(text.contains("Give Up")) << keyOf(action, error) << ": " << text;
            }
        }
    }
}

// A refusal names the dropped file by its name alone, in quotes, and says why; where an owner
// is the cause, it names the owner.
TEST(EditingMessagesTest, EachDropRefusalSaysWhy) {
    struct RefusalCase {
        launch::DropError refusal;
        std::string message;
    };
    const std::vector<RefusalCase> cases = {
        {DropRefusal::NotAProgram,
         "\"notes.txt\" is not a program the bar can start. Drop a program file, or a shortcut "
         "to one."},
        {DropRefusal::RunsInTerminal,
         "\"notes.txt\" runs its program in a terminal, and the bar has none to give it."},
        {DropRefusal::BrokenEntry, "\"notes.txt\" does not lead to a program the bar can start."},
        {DropRefusal::Unrepresentable,
         "\"notes.txt\" starts its program with an argument that a button cannot hold, such as "
         "one with a double quote in it."},
        {DropRefusal::BatchArguments,
         "\"notes.txt\" gives a batch file arguments, and the bar never hands a whole command "
         "line to the command interpreter. Drop the batch file itself, or a shortcut to it "
         "without arguments."},
        {DropRefusal::UnsafeBatchPath,
         "\"notes.txt\" leads to a batch file whose path holds %, !, ^ or a double quote, which "
         "the command interpreter would read as commands even inside quotes. Rename it, or move "
         "it to a folder without them."},
        {{DropRefusal::ForeignOwner, "mallory"},
         "\"notes.txt\" belongs to mallory, and the bar takes programs only from your own "
         "entries or the system's."},
        {{DropRefusal::ForeignLink, "mallory"},
         "\"notes.txt\" is reached through a link that belongs to mallory, and the bar follows "
         "only your own links or the system's."},
        {{DropRefusal::OpenToOthers, "me"},
         "\"notes.txt\" belongs to me, but other users may change it, so the bar does not take "
         "its program."},
        {DropRefusal::TooLarge,
         "\"notes.txt\" is larger than 1 MiB, far more than any desktop entry or shortcut holds, "
         "so the bar does not read it."},
    };
    for (const RefusalCase& c : cases) {
        EXPECT_EQ(EditingMessages::dropRefused("/home/me/my files/notes.txt", c.refusal), c.message)
            << static_cast<int>(c.refusal.refusal);
    }
}

TEST(EditingMessagesTest, TheWordsOfThePickerAndTheTitle) {
    EXPECT_EQ(EditingMessages::nothingPicked,
              "No program has been picked yet, so nothing was saved.\n\nClick a program in the "
              "file list and press OK, or press Escape to leave the slot as it was.");
    EXPECT_EQ(EditingMessages::title, "Vornic Bar");
}

}  // namespace

}  // namespace editing_test
