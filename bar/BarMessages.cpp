/*
 * Builds the bar's message and tooltip texts from values that the caller passes in. The two
 * messages about distrust, for a record file and for a program, set their own ending after one
 * shared clause, which untrustedCause picks by the error's reason. The three tooltip texts all end
 * in the same key line.
 */
#include "bar/BarMessages.h"

#include "store/RecordFile.h"
#include "store/RecordFileError.h"

namespace bar {

namespace {

using Reason = store::RecordFileError::Reason;

// Brings its own line break, so callers append it directly: slot 3 adds a second line reading "Key
// 3".
std::string keyLine(store::SlotNumber slot) { return "\nKey " + std::to_string(slot.value()); }

}  // namespace

// Returns a clause with no full stop, since both callers carry the sentence on with a comma. A
// reason not tested for here gets the last wording, which names only the foreign owner.
std::string BarMessages::untrustedCause(const store::RecordFileError& error,
                                        std::string_view file) {
    const std::string& owner = error.owner();
    if (error.reason() == Reason::LinkOwnedByOther) {
        return std::string(file) + " is reached through a link that belongs to " + owner +
               ", not to you";
    }
    if (error.reason() == Reason::HardLinked) {
        return std::string(file) + " belongs to " + owner +
               ", but it has another name too, and other users may write its folder";
    }
    if (error.reason() == Reason::OpenToOthers) {
        return std::string(file) + " belongs to " + owner +
               ", but other users may change or replace it";
    }
    return std::string(file) + " belongs to " + owner + ", not to you";
}

std::string BarMessages::untrustedFile(const store::RecordFileError& error, std::string_view file) {
    // The variable's name comes from RecordFile, so the advice stays right if that constant
    // changes.
    return untrustedCause(error, file) +
           ", so its buttons start nothing and nothing is saved in it.\n\n" +
           std::string(untrustedRemedy) + " If the folder is shared on purpose, add it to " +
           std::string(store::RecordFile::trustedFoldersVariable) + " and start the bar again.";
}

std::string BarMessages::tooManyFiles(std::size_t count) {
    return "The program was not started: the " + std::to_string(count) +
           " dropped files make its command line longer than the system allows. Drop fewer "
           "files at a time.";
}

std::string BarMessages::tooManyFilesForInterpreter(std::size_t count) {
    return "The batch file was not started: the " + std::to_string(count) +
           " dropped files make its command longer than the 8,191 characters that the command "
           "interpreter reads. Drop fewer files at a time.";
}

std::string BarMessages::untrustedProgram(const store::RecordFileError& error,
                                          std::string_view program) {
    return "The program was not started: " + untrustedCause(error, program) +
           ", so another user could have put it there to run in your name.\n\nPick a program "
           "that belongs to you or to the system.";
}

std::string BarMessages::slotProgram(std::string_view shown, ProgramMark mark,
                                     store::SlotNumber slot) {
    // Indexed by the enum's value, so the order must match ProgramMark: NotFound is 1 and picks "
    // (not found)". A new enumerator needs its entry here, or the index runs past the end.
    const std::string_view marks[] = {"", " (not found)", " (not trusted)"};
    return std::string(shown) + std::string(marks[static_cast<int>(mark)]) + keyLine(slot);
}

std::string BarMessages::emptySlot(store::SlotNumber slot) { return "Empty slot" + keyLine(slot); }

std::string BarMessages::unreadableSlot(std::string_view file, store::SlotNumber slot) {
    return std::string(file) + " cannot be read" + keyLine(slot);
}

}  // namespace bar
