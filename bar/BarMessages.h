#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "store/SlotNumber.h"

namespace store {
class RecordFileError;
}

namespace bar {

// What a tooltip adds to the stored program.
enum class ProgramMark {
    None,
    NotFound,    // no program answers to the text
    NotTrusted,  // the program is one that the bar does not start
};

// Every text of ours that the bar window shows: its messages and what a slot's tooltip says.
// The captions of the window itself stay in its design table.
class BarMessages {
public:
    // The title of the messages over the bar and its dialogs.
    static constexpr std::string_view title = "Vornic Bar";
    static constexpr std::string_view untrustedRemedy = "Start Vornic Bar in a folder of your own.";

    // Why the record file is not trusted, naming it as file and its owner; error is of the
    // kind Untrusted.
    static std::string untrustedCause(const store::RecordFileError& error, std::string_view file);
    // The message that the bar shows about a file it does not trust: at its start, and at the
    // first start it refuses after the file changed.
    static std::string untrustedFile(const store::RecordFileError& error, std::string_view file);
    // A drop of files that would make the program's command line too long to start.
    static std::string tooManyFiles(std::size_t count);
    // A drop of files that would make a batch file's command longer than the command
    // interpreter reads.
    static std::string tooManyFilesForInterpreter(std::size_t count);
    // A program that another user could have put there, which the bar does not start; error
    // is of the kind Untrusted.
    static std::string untrustedProgram(const store::RecordFileError& error,
                                        std::string_view program);

    // The tooltip of a slot: its stored program, shown as the user reads it and marked where
    // it is not found or not trusted, or why there is none; the slot's key follows on a line of
    // its own.
    static std::string slotProgram(std::string_view shown, ProgramMark mark,
                                   store::SlotNumber slot);
    static std::string emptySlot(store::SlotNumber slot);
    static std::string unreadableSlot(std::string_view file, store::SlotNumber slot);
};

}  // namespace bar
