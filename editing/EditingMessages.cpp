#include "editing/EditingMessages.h"

#include <array>
#include <cstddef>
#include <vector>

#include "launch/DroppedProgram.h"
#include "platform/PathText.h"
#include "store/AnsiCodePage.h"
#include "store/RecordFileError.h"
#include "store/SlotNumber.h"
#include "store/SlotStore.h"

namespace editing {

namespace {

using Kind = store::RecordFileError::Kind;
using Reason = store::RecordFileError::Reason;

// When the box offers Try Again next to Give Up.
enum class TryAgain { Never, UnlessAboutTheText, Always };

// Everything a message says that depends on what the user was doing. The box and its words
// both read this row, so a message never asks for a button its box does not have.
struct ActionRow {
    StoreAction action;
    std::string_view failed;   // what could not be done
    std::string_view subject;  // what the text to be stored is
    TryAgain tryAgain;
    std::string_view retry;                // how the user tries again once the file is mended
    std::string_view keptOnGivingUp;       // what Give Up leaves, where it is offered
    std::string_view stored;               // what the file holds after the failure
    std::string_view storedWithoutFolder;  // the same when the bar's folder went away
    std::string_view halfWritten;          // the same when records could not be put back
    std::string_view keptWhenHalfWritten;  // what Give Up leaves then
    std::string_view shorterText;          // the way out of a text too long to store
    std::string_view otherCharacters;      // the way out of a text the file cannot hold
};

// A clear writes no text of its own, so it never meets the text's failures, and it offers no
// Give Up: its row leaves those texts empty; a swap moves stored bytes and writes no text of
// its own either. A dropped program has no dialog to mend its text in, so trying again helps
// only where the file is at fault. A name is written only after its program, so a failed name
// follows a stored path, unless the folder went away since, and the file with it.
constexpr auto rows = std::to_array<ActionRow>({
    {
        .action = StoreAction::ClearSlot,
        .failed = "The slot could not be cleared",
        .subject = "the program's path",
        .tryAgain = TryAgain::Never,
        .retry = "click Clear again",
        .keptOnGivingUp = "",
        .stored = "Nothing was changed.",
        .storedWithoutFolder = "Nothing was changed.",
        .halfWritten = "The slot may be half cleared",
        .keptWhenHalfWritten = "",
        .shorterText = "",
        .otherCharacters = "",
    },
    {
        .action = StoreAction::SaveProgram,
        .failed = "The program could not be saved",
        .subject = "the program's path",
        .tryAgain = TryAgain::Always,
        .retry = "choose Try Again and press OK",
        .keptOnGivingUp = "the slot stays as it was",
        .stored = "Nothing was changed.",
        .storedWithoutFolder = "Nothing was changed.",
        .halfWritten = "The slot may be half written",
        .keptWhenHalfWritten = "the button keeps its name",
        .shorterText = "Choose Try Again, pick a program with a shorter path (or move it to a "
                       "folder with one) and press OK.",
        .otherCharacters = "Choose Try Again, pick a program whose path uses other characters "
                           "and press OK.",
    },
    {
        .action = StoreAction::SaveName,
        .failed = "The name could not be saved",
        .subject = "the name",
        .tryAgain = TryAgain::Always,
        .retry = "choose Try Again and press OK",
        .keptOnGivingUp = "the button keeps its old name",
        .stored = "The new program was saved; the name was not.",
        .storedWithoutFolder = "The new program was lost with it, and the name was not saved.",
        .halfWritten = "The new program was saved; the name may be half written",
        .keptWhenHalfWritten = "the button shows the name as the file now holds it",
        .shorterText = "Choose Try Again, shorten the name and press OK.",
        .otherCharacters = "Choose Try Again, use other characters and press OK.",
    },
    {
        .action = StoreAction::SaveDroppedProgram,
        .failed = "The dropped program could not be saved",
        .subject = "the program's path or command",
        .tryAgain = TryAgain::UnlessAboutTheText,
        .retry = "choose Try Again",
        .keptOnGivingUp = "the slot stays as it was",
        .stored = "Nothing was changed.",
        .storedWithoutFolder = "Nothing was changed.",
        .halfWritten = "The slot may be half written",
        .keptWhenHalfWritten = "the button keeps its name",
        .shorterText = "Drop a program with a shorter path, or move it to a folder with one.",
        .otherCharacters = "Drop a program whose path uses other characters.",
    },
    {
        .action = StoreAction::SwapSlots,
        .failed = "The buttons could not be swapped",
        .subject = "the buttons",
        .tryAgain = TryAgain::Always,
        .retry = "choose Try Again",
        .keptOnGivingUp = "the buttons stay in their old order",
        .stored = "Nothing was changed.",
        .storedWithoutFolder = "Nothing was changed.",
        .halfWritten = "The buttons may be half swapped",
        .keptWhenHalfWritten = "the buttons show what the file holds",
        .shorterText = "",
        .otherCharacters = "",
    },
});

constexpr bool rowsFollowTheActions() {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].action != static_cast<StoreAction>(i)) {
            return false;
        }
    }
    return true;
}
static_assert(rowsFollowTheActions(), "the rows are indexed by their action");

const ActionRow& rowFor(StoreAction action) { return rows.at(static_cast<std::size_t>(action)); }

std::string fileName() { return std::string(store::SlotStore::defaultFileName); }

std::string systemReason(const store::RecordFileError& error) {
    return error.cause() ? " (" + error.cause().message() + ")" : std::string();
}

// True when the text itself cannot be stored, whatever the file's state.
bool isAboutTheText(const store::RecordFileError& error) {
    return error.kind() == Kind::BadRecordLength || error.kind() == Kind::Unrepresentable;
}

std::size_t storedSize(std::string_view text) {
    const auto bytes = store::AnsiCodePage::fromUtf8(text);
    return bytes ? bytes->size() : text.size();
}

std::string cause(const store::RecordFileError& error, const ActionRow& row,
                  std::string_view text) {
    switch (error.kind()) {
        case Kind::BadRecordLength:
            return std::string(row.subject) + " is " + std::to_string(storedSize(text)) +
                   " bytes long, but a slot holds at most " +
                   std::to_string(store::SlotStore::maxTextBytes);
        case Kind::Unrepresentable:
            return std::string(row.subject) + " holds a character that cannot be stored in " +
                   fileName();
        case Kind::Untrusted:
            return bar::BarMessages::untrustedCause(error, fileName());
        case Kind::CannotOpen:
        case Kind::ReadWrite:
            break;
    }
    switch (error.reason()) {
        case Reason::FolderMissing:
            return "the folder the bar was started in, which holds " + fileName() +
                   ", no longer exists";
        case Reason::FileMissing:
            return fileName() + " is no longer in the bar's folder";
        case Reason::NoPermission:
            return fileName() + " or its folder may not be written" + systemReason(error);
        case Reason::NotAFile:
            return fileName() + " in the bar's folder is not a file but a folder, device or pipe";
        case Reason::OwnedByOther:
        case Reason::LinkOwnedByOther:
        case Reason::OpenToOthers:
        case Reason::HardLinked:
        case Reason::Unknown:
            break;
    }
    if (error.kind() == Kind::CannotOpen) {
        return fileName() + " cannot be opened for writing in this folder" + systemReason(error);
    }
    return "writing " + fileName() + " failed" + systemReason(error);
}

// "record 5 (the name) and record 13 (the program's path) of C12323.txt"
std::string recordList(const std::vector<int>& records) {
    constexpr int lastNameRecord = store::SlotNumber(store::SlotNumber::last).nameRecord();
    std::string list;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i > 0) {
            list += i + 1 == records.size() ? " and " : ", ";
        }
        list += "record " + std::to_string(records[i]) +
                (records[i] <= lastNameRecord ? " (the name)" : " (the program's path)");
    }
    return list + " of " + fileName();
}

// A write that could not be put back may have left its records half written, and the message
// says so, and where, rather than that nothing changed.
std::string whatWasStored(const store::RecordFileError& error, const ActionRow& row) {
    const std::vector<int>& unrestored = error.unrestoredRecords();
    if (!unrestored.empty()) {
        return std::string(row.halfWritten) + ": " + recordList(unrestored) +
               " could not be put back as " + (unrestored.size() == 1 ? "it was." : "they were.");
    }
    return std::string(error.reason() == Reason::FolderMissing ? row.storedWithoutFolder
                                                               : row.stored);
}

std::string afterGivingUp(const store::RecordFileError& error, const ActionRow& row) {
    const std::string_view kept =
        error.unrestoredRecords().empty() ? row.keptOnGivingUp : row.keptWhenHalfWritten;
    return " Give Up goes back to the bar; " + std::string(kept) + ".";
}

std::string remedy(const store::RecordFileError& error, const ActionRow& row) {
    if (isAboutTheText(error)) {
        return std::string(error.kind() == Kind::BadRecordLength ? row.shorterText
                                                                 : row.otherCharacters);
    }
    if (error.kind() == Kind::Untrusted) {
        return std::string(bar::BarMessages::untrustedRemedy);
    }
    const std::string retry(row.retry);
    switch (error.reason()) {
        case Reason::FolderMissing:
            // The bar's current folder is gone for good: making one of that name again does
            // not bring it back to the running bar.
            return "Nothing can be saved until the bar is started again from a folder that "
                   "exists.";
        case Reason::FileMissing:
            return "Put it back, then " + retry + ".";
        case Reason::NoPermission:
            return "Make the file and its folder writable, then " + retry + ".";
        case Reason::NotAFile:
            return "Move it out of the way, then " + retry + ".";
        case Reason::OwnedByOther:
        case Reason::LinkOwnedByOther:
        case Reason::OpenToOthers:
        case Reason::HardLinked:
        case Reason::Unknown:
            break;
    }
    if (error.kind() == Kind::CannotOpen) {
        return "Make the file and its folder writable, then " + retry + ".";
    }
    return "Check that the disk has room and works, then " + retry + ".";
}

}  // namespace

bool EditingMessages::offersTryAgain(const store::RecordFileError& error, StoreAction action) {
    switch (rowFor(action).tryAgain) {
        case TryAgain::Never:
            return false;
        case TryAgain::UnlessAboutTheText:
            return !isAboutTheText(error);
        case TryAgain::Always:
            break;
    }
    return true;
}

std::string EditingMessages::writeFailed(const store::RecordFileError& error, StoreAction action,
                                         std::string_view text) {
    const ActionRow& row = rowFor(action);
    std::string message = std::string(row.failed) + ": " + cause(error, row, text) + ". " +
                          whatWasStored(error, row) + "\n\n" + remedy(error, row);
    if (offersTryAgain(error, action)) {
        message += afterGivingUp(error, row);
    }
    return message;
}

std::string EditingMessages::dropRefused(std::string_view file, const launch::DropError& error) {
    using launch::DropRefusal;
    const std::string name =
        "\"" + platform::PathText::utf8(platform::PathText::fromUtf8(file).filename()) + "\"";
    switch (error.refusal) {
        case DropRefusal::NotAProgram:
            return name +
                   " is not a program the bar can start. Drop a program file, or a "
                   "shortcut to one.";
        case DropRefusal::RunsInTerminal:
            return name + " runs its program in a terminal, and the bar has none to give it.";
        case DropRefusal::BrokenEntry:
            return name + " does not lead to a program the bar can start.";
        case DropRefusal::Unrepresentable:
            return name +
                   " starts its program with an argument that a button cannot hold, "
                   "such as one with a double quote in it.";
        case DropRefusal::BatchArguments:
            return name +
                   " gives a batch file arguments, and the bar never hands a whole command "
                   "line to the command interpreter. Drop the batch file itself, or a shortcut "
                   "to it without arguments.";
        case DropRefusal::UnsafeBatchPath:
            return name +
                   " leads to a batch file whose path holds %, !, ^ or a double quote, which "
                   "the command interpreter would read as commands even inside quotes. Rename "
                   "it, or move it to a folder without them.";
        case DropRefusal::ForeignOwner:
            return name + " belongs to " + error.owner +
                   ", and the bar takes programs only from your own entries or the system's.";
        case DropRefusal::ForeignLink:
            return name + " is reached through a link that belongs to " + error.owner +
                   ", and the bar follows only your own links or the system's.";
        case DropRefusal::OpenToOthers:
            return name + " belongs to " + error.owner +
                   ", but other users may change it, so the bar does not take its program.";
        case DropRefusal::TooLarge:
            return name +
                   " is larger than 1 MiB, far more than any desktop entry or shortcut holds, so "
                   "the bar "
                   "does not read it.";
    }
    return name + " cannot be a button's program.";
}

}  // namespace editing
