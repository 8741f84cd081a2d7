#include "editing/StoreErrorMessage.h"

#include "store/AnsiCodePage.h"
#include "store/RecordFileError.h"
#include "store/SlotStore.h"
#include "toolkit/Window.h"

namespace editing {

namespace {

using Kind = store::RecordFileError::Kind;

std::string fileName() { return std::string(store::SlotStore::defaultFileName); }

std::string reason(const store::RecordFileError& error) {
    return error.cause() ? " (" + error.cause().message() + ")" : std::string();
}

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

std::string retry(StoreAction action) {
    return action == StoreAction::ClearSlot ? "click Clear again" : "press OK again";
}

std::string subject(StoreAction action) {
    return action == StoreAction::SaveName ? "The name" : "The program's path";
}

std::string remedy(StoreAction action) {
    return action == StoreAction::SaveName
               ? "Please shorten it, then press OK again."
               : "Please move the program to a folder with a shorter path, pick it again, "
                 "then press OK.";
}

std::size_t storedSize(std::string_view text) {
    const auto bytes = store::AnsiCodePage::fromUtf8(text);
    return bytes ? bytes->size() : text.size();
}

}  // namespace

std::string StoreErrorMessage::describe(const store::RecordFileError& error, StoreAction action,
                                        std::string_view text) {
    switch (error.kind()) {
        case Kind::BadRecordLength:
            return subject(action) + " is " + std::to_string(storedSize(text)) +
                   " bytes long, but a slot holds at most " +
                   std::to_string(store::SlotStore::maxTextBytes) + ". " + remedy(action);
        case Kind::Unrepresentable:
            return subject(action) + " holds a character that cannot be stored in " + fileName() +
                   ". Please use other characters, then press OK again.";
        case Kind::CannotOpen:
            return failedAction(action) + ": " + fileName() +
                   " cannot be opened for writing in this folder" + reason(error) +
                   ". Make the file and its folder writable, then " + retry(action) + ".";
        case Kind::ReadWrite:
            return failedAction(action) + ": writing " + fileName() + " failed" + reason(error) +
                   ". Check that the disk has room and works, then " + retry(action) + ".";
    }
    return failedAction(action) + ".";
}

void StoreErrorMessage::show(toolkit::Window& owner, const store::RecordFileError& error,
                             StoreAction action, std::string_view text) {
    owner.showMessage(title, describe(error, action, text));
}

}  // namespace editing
