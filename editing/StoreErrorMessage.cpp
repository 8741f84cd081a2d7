#include "editing/StoreErrorMessage.h"

#include "store/AnsiCodePage.h"
#include "store/RecordFileError.h"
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

bool offersTryAgain(StoreAction action) { return action != StoreAction::ClearSlot; }

std::string failedAction(StoreAction action) {
    switch (action) {
        case StoreAction::ClearSlot:
            return "The slot could not be cleared";
        case StoreAction::SaveProgram:
            return "The program could not be saved";
        case StoreAction::SaveName:
            return "The name could not be saved";
    }
    return "The slot could not be saved";
}

// A name is written only after its program, so a failed name follows a stored path.
std::string whatWasStored(StoreAction action) {
    return action == StoreAction::SaveName ? "The new program was saved; the name was not."
                                           : "Nothing was changed.";
}

std::string subject(StoreAction action) {
    return action == StoreAction::SaveName ? "the name" : "the program's path";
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
        case Reason::Unknown:
            break;
    }
    if (error.kind() == Kind::CannotOpen) {
        return fileName() + " cannot be opened for writing in this folder" + systemReason(error);
    }
    return "writing " + fileName() + " failed" + systemReason(error);
}

std::string retry(StoreAction action) {
    return offersTryAgain(action) ? "choose Try Again and press OK" : "click Clear again";
}

std::string remedy(const store::RecordFileError& error, StoreAction action) {
    const bool name = action == StoreAction::SaveName;
    switch (error.kind()) {
        case Kind::BadRecordLength:
            return name ? "Choose Try Again, shorten the name and press OK."
                        : "Choose Try Again, pick a program with a shorter path (or move it to a "
                          "folder with one) and press OK.";
        case Kind::Unrepresentable:
            return name ? "Choose Try Again, use other characters and press OK."
                        : "Choose Try Again, pick a program whose path uses other characters and "
                          "press OK.";
        case Kind::CannotOpen:
        case Kind::ReadWrite:
            break;
    }
    switch (error.reason()) {
        case Reason::FolderMissing:
            // The bar's current folder is gone for good: making one of that name again does
            // not bring it back to the running bar.
            return "Nothing can be saved until the bar is started again from a folder that "
                   "exists.";
        case Reason::NoPermission:
            return "Make the file and its folder writable, then " + retry(action) + ".";
        case Reason::NotAFile:
            return "Move it out of the way, then " + retry(action) + ".";
        case Reason::Unknown:
            break;
    }
    if (error.kind() == Kind::CannotOpen) {
        return "Make the file and its folder writable, then " + retry(action) + ".";
    }
    return "Check that the disk has room and works, then " + retry(action) + ".";
}

std::string afterGivingUp(StoreAction action) {
    return action == StoreAction::SaveName
               ? " Give Up goes back to the bar; the button keeps its old name."
               : " Give Up goes back to the bar; the slot stays as it was.";
}

}  // namespace

std::string StoreErrorMessage::describe(const store::RecordFileError& error, StoreAction action,
                                        std::string_view text) {
    std::string message = failedAction(action) + ": " + cause(error, action, text) + ". " +
                          whatWasStored(action) + "\n\n" + remedy(error, action);
    if (offersTryAgain(action)) {
        message += afterGivingUp(action);
    }
    return message;
}

void StoreErrorMessage::show(toolkit::Window& owner, const store::RecordFileError& error,
                             StoreAction action) {
    owner.showMessage(title, describe(error, action));
}

void StoreErrorMessage::askTryAgainOrGiveUp(toolkit::Window& owner,
                                            const store::RecordFileError& error, StoreAction action,
                                            std::string_view text,
                                            std::function<void(toolkit::MessageChoice)> onChoice) {
    owner.askTryAgainOrGiveUp(title, describe(error, action, text), std::move(onChoice));
}

}  // namespace editing
