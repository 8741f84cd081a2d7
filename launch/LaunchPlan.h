#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "store/PathReading.h"
#include "store/RecordFileError.h"

namespace launch {

// Where a plan stands.
enum class PlanState {
    Ready,      // the program is there, may be trusted, and takes what it is given
    Missing,    // no program file answers to the text
    Untrusted,  // the program found is one that another user could have planted
    Refused,    // the text or the further arguments keep the program from starting
};

// What one stored text starts, worked out once per action by ProgramStarter::plan. The
// tooltip, the drop cursor and the start all read the same plan, so what was checked is what
// runs.
struct LaunchPlan {
    using NativeText = std::filesystem::path::string_type;

    PlanState state = PlanState::Missing;
    // The reading of the stored bytes that the plan was made from.
    store::PathReading reading;
    // The program file: by its full path as the system opens it where it was found, as the
    // text names it where it was not.
    std::string program;
    // The program's file name, which names the start to the desktop.
    std::string binaryName;
    // Whether the program runs through the command interpreter (Windows only).
    bool batchFile = false;
    // Whether the text may be read as more than one program, as a text with an unquoted
    // blank may.
    bool ambiguous = false;
    // Why it cannot start, for Missing and Refused: std::errc::invalid_argument for what the
    // text or the further arguments hold, argument_list_too_long for a command line longer
    // than the system passes on, and value_too_large for a batch file's that is longer than
    // the command interpreter reads.
    std::error_code failure;
    // Whose the program is and why that bars it, for Untrusted.
    std::optional<store::RecordFileError> distrust;

    // What the system is asked to start, for Ready: the program file as it opens it, and the
    // words the program gets, its own name first. Windows takes them joined as one command
    // line, the only word here.
    NativeText application;
    std::vector<NativeText> arguments;

    // Whether a user should hear that the stored program is not there: also where the only
    // program an ambiguous text finds is one that may not run.
    bool seemsMissing() const;
    // Nothing for a plan that is ready, else the failure that its start gives.
    std::expected<void, std::error_code> readiness() const;

    // The file name of a program, without its folder.
    static std::string fileNameOf(std::string_view program);
};

}  // namespace launch
