#include "editing/StoreErrorMessage.h"

#include <vector>

#include "bar/UntrustedFileMessage.h"
#include "store/AnsiCodePage.h"
#include "store/RecordFileError.h"
#include "store/SlotNumber.h"
#include "store/SlotStore.h"
#include "toolkit/Window.h"

namespace editing {

namespace {

using Kind = store::RecordFileError::Kind;
using Reason = store::RecordFileError::Reason;

std::string fileName() { return std::string(store::SlotStore::defaultFileName); }

std::string systemReason(const store::RecordFileError& error) {
    return error.cause() ? " (" + error.cause().message() + ")" : std::string();
}

// A dropped program has no dialog to mend it in, so trying again helps only where the file
// is at fault.
bool offersTryAgain(const store::RecordFileError& error, StoreAction action) {
    if (action == StoreAction::SaveDroppedProgram) {
        return !StoreErrorMessage::isAboutTheText(error);
    }
    return action != StoreAction::ClearSlot;
}

std::string failedAction(StoreAction action) {
    switch (action) {
        case StoreAction::ClearSlot:
            return "The slot could not be cleared";
        case StoreAction::SaveProgram:
            return "The program could not be saved";
        case StoreAction::SaveName:
            return "The name could not be saved";
        case StoreAction::SaveDroppedProgram:
            return "The dropped program could not be saved";
    }
    return "The slot could not be saved";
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
// says so rather than that nothing changed.
std::string whatCouldNotBePutBack(const std::vector<int>& unrestored, StoreAction action) {
    const std::string notPutBack = recordList(unrestored) + " could not be put back as " +
                                   (unrestored.size() == 1 ? "it was." : "they were.");
    switch (action) {
        case StoreAction::ClearSlot:
            return "The slot may be half cleared: " + notPutBack;
        case StoreAction::SaveName:
            return "The new program was saved; the name may be half written: " + notPutBack;
        case StoreAction::SaveProgram:
        case StoreAction::SaveDroppedProgram:
            break;
    }
    return "The slot may be half written: " + notPutBack;
}

// A name is written only after its program, so a failed name follows a stored path, unless
// the folder went away since, and the file with it.
std::string whatWasStored(const store::RecordFileError& error, StoreAction action) {
    if (!error.unrestoredRecords().empty()) {
        return whatCouldNotBePutBack(error.unrestoredRecords(), action);
    }
    if (action != StoreAction::SaveName) {
        return "Nothing was changed.";
    }
    return error.reason() == Reason::FolderMissing
               ? "The new program was lost with it, and the name was not saved."
               : "The new program was saved; the name was not.";
}

std::string subject(StoreAction action) {
    switch (action) {
        case StoreAction::SaveName:
            return "the name";
        case StoreAction::SaveDroppedProgram:
            return "the program's path or command";
        case StoreAction::ClearSlot:
        case StoreAction::SaveProgram:
            break;
    }
    return "the program's path";
}

std::size_t storedSize(std::string_view text) {
    const auto bytes = store::AnsiCodePage::fromUtf8(text);
    return bytes ? bytes->size() : text.size();
}

std::string cause(const store::RecordFileError& error, StoreAction action, std::string_view text) {
    switch (error.kind()) {
        case Kind::BadRecordLength:
            return subject(action) + " is " + std::to_string(storedSize(text)) +
                   " bytes long, but a slot holds at most " +
                   std::to_string(store::SlotStore::maxTextBytes);
        case Kind::Unrepresentable:
            return subject(action) + " holds a character that cannot be stored in " + fileName();
        case Kind::Untrusted:
            return bar::UntrustedFileMessage::cause(error, fileName());
        case Kind::CannotOpen:
        case Kind::ReadWrite:
            break;
    }
    switch (error.reason()) {
        case Reason::FolderMissing:
            return "the folder the bar was started in, which holds " + fileName() +
                   ", no longer exists";
        case Reason::NoPermission:
            return fileName() + " or its folder may not be written" + systemReason(error);
        case Reason::NotAFile:
            return fileName() + " in the bar's folder is not a file but a folder, device or pipe";
        case Reason::OwnedByOther:
        case Reason::LinkOwnedByOther:
        case Reason::OpenToOthers:
        case Reason::Unknown:
            break;
    }
    if (error.kind() == Kind::CannotOpen) {
        return fileName() + " cannot be opened for writing in this folder" + systemReason(error);
    }
    return "writing " + fileName() + " failed" + systemReason(error);
}

std::string retry(const store::RecordFileError& error, StoreAction action) {
    if (action == StoreAction::SaveDroppedProgram) {
        return "choose Try Again";
    }
    return offersTryAgain(error, action) ? "choose Try Again and press OK" : "click Clear again";
}

std::string remedyForTheText(const store::RecordFileError& error, StoreAction action) {
    const bool tooLong = error.kind() == Kind::BadRecordLength;
    switch (action) {
        case StoreAction::SaveName:
            return tooLong ? "Choose Try Again, shorten the name and press OK."
                           : "Choose Try Again, use other characters and press OK.";
        case StoreAction::SaveDroppedProgram:
            return tooLong ? "Drop a program with a shorter path, or move it to a folder with one."
                           : "Drop a program whose path uses other characters.";
        case StoreAction::ClearSlot:
        case StoreAction::SaveProgram:
            break;
    }
    return tooLong ? "Choose Try Again, pick a program with a shorter path (or move it to a "
                     "folder with one) and press OK."
                   : "Choose Try Again, pick a program whose path uses other characters and "
                     "press OK.";
}

std::string remedy(const store::RecordFileError& error, StoreAction action) {
    if (StoreErrorMessage::isAboutTheText(error)) {
        return remedyForTheText(error, action);
    }
    if (error.kind() == Kind::Untrusted) {
        return std::string(bar::UntrustedFileMessage::remedy);
    }
    const std::string tryAgain = retry(error, action);
    switch (error.reason()) {
        case Reason::FolderMissing:
            // The bar's current folder is gone for good: making one of that name again does
            // not bring it back to the running bar.
            return "Nothing can be saved until the bar is started again from a folder that "
                   "exists.";
        case Reason::NoPermission:
            return "Make the file and its folder writable, then " + tryAgain + ".";
        case Reason::NotAFile:
            return "Move it out of the way, then " + tryAgain + ".";
        case Reason::OwnedByOther:
        case Reason::LinkOwnedByOther:
        case Reason::OpenToOthers:
        case Reason::Unknown:
            break;
    }
    if (error.kind() == Kind::CannotOpen) {
        return "Make the file and its folder writable, then " + tryAgain + ".";
    }
    return "Check that the disk has room and works, then " + tryAgain + ".";
}

std::string afterGivingUp(const store::RecordFileError& error, StoreAction action) {
    if (action == StoreAction::SaveName) {
        return " Give Up goes back to the bar; the button keeps its old name.";
    }
    return error.unrestoredRecords().empty()
               ? " Give Up goes back to the bar; the slot stays as it was."
               : " Give Up goes back to the bar.";
}

}  // namespace

std::string StoreErrorMessage::describe(const store::RecordFileError& error, StoreAction action,
                                        std::string_view text) {
    std::string message = failedAction(action) + ": " + cause(error, action, text) + ". " +
                          whatWasStored(error, action) + "\n\n" + remedy(error, action);
    if (offersTryAgain(error, action)) {
        message += afterGivingUp(error, action);
    }
    return message;
}

bool StoreErrorMessage::isAboutTheText(const store::RecordFileError& error) {
    return error.kind() == Kind::BadRecordLength || error.kind() == Kind::Unrepresentable;
}

void StoreErrorMessage::show(toolkit::Window& owner, const store::RecordFileError& error,
                             StoreAction action, std::string_view text) {
    owner.showMessage(title, describe(error, action, text));
}

void StoreErrorMessage::askTryAgainOrGiveUp(toolkit::Window& owner,
                                            const store::RecordFileError& error, StoreAction action,
                                            std::string_view text,
                                            std::function<void(toolkit::MessageChoice)> onChoice) {
    owner.askTryAgainOrGiveUp(title, describe(error, action, text), std::move(onChoice));
}

}  // namespace editing
