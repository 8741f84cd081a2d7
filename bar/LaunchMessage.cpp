/*
 * Words the messages for a launch that was refused, either because too many files were dropped or
 * because the program is not trusted.
 */
#include "bar/LaunchMessage.h"

#include "bar/UntrustedFileMessage.h"

namespace bar {

std::string LaunchMessage::tooManyFiles(std::size_t count) {
    return "The program was not started: the " + std::to_string(count) +
           " dropped files make its command line longer than the system allows. Drop fewer "
           "files at a time.";
}

std::string LaunchMessage::tooManyFilesForInterpreter(std::size_t count) {
    // The limit is fixed text: nothing here measures the command, so the caller must already know
    // that it is too long.
    return "The batch file was not started: the " + std::to_string(count) +
           " dropped files make its command longer than the 8,191 characters that the command "
           "interpreter reads. Drop fewer files at a time.";
}

std::string LaunchMessage::untrustedProgram(const store::RecordFileError& error,
                                            std::string_view program) {
    // The text goes on with a comma, so the cause must be a clause without a full stop.
    return "The program was not started: " + UntrustedFileMessage::cause(error, program) +
           ", so another user could have put it there to run in your name.\n\nPick a program "
           "that belongs to you or to the system.";
}

}  // namespace bar
