/*
 * Builds the sentences about an untrusted record file from the error's reason and owner. The cause
 * is a clause without a full stop, which the start-up message continues with the consequence and
 * the remedy.
 */
#include "bar/UntrustedFileMessage.h"

#include "store/RecordFile.h"
#include "store/RecordFileError.h"

namespace bar {

using Reason = store::RecordFileError::Reason;

// The error must carry an owner, as every wording names it.
std::string UntrustedFileMessage::cause(const store::RecordFileError& error,
                                        std::string_view file) {
    const std::string& owner = error.owner();
    if (error.reason() == Reason::LinkOwnedByOther) {
        return std::string(file) + " is a link that belongs to " + owner + ", not to you";
    }
    if (error.reason() == Reason::HardLinked) {
        return std::string(file) + " belongs to " + owner +
               ", but it has another name too, and other users may write its folder";
    }
    if (error.reason() == Reason::OpenToOthers) {
        return std::string(file) + " belongs to " + owner +
               ", but other users may change or replace it";
    }
    // Any reason not handled above ends here, so a new one would be reported as plain foreign
    // ownership until it gets its own branch.
    return std::string(file) + " belongs to " + owner + ", not to you";
}

// For a file owned by bob, the first sentence can read "F belongs to bob, not to you, so its
// buttons start nothing and nothing is saved in it."
std::string UntrustedFileMessage::describe(const store::RecordFileError& error,
                                           std::string_view file) {
    return cause(error, file) + ", so its buttons start nothing and nothing is saved in it.\n\n" +
           std::string(remedy) + " If the folder is shared on purpose, add it to " +
           std::string(store::RecordFile::trustedFoldersVariable) + " and start the bar again.";
}

}  // namespace bar
