#pragma once

#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "launch/LaunchPlan.h"

namespace store {
struct PathReading;
}

namespace launch {

// Starts programs without a shell and without waiting for them, in two steps: plan() works
// out once what a stored text starts, and start() runs that plan and nothing else.
//
// A text that holds a folder separator and names an existing file starts that file, exactly
// as written and with no arguments, blanks included. Any other text is a command line: a
// program and its arguments, split at blanks with double quotes grouping. A program name
// without a separator is looked up on PATH and never taken from the current folder, as
// everywhere else on the system; on Linux an empty or relative entry of PATH, which would mean
// the current folder, is skipped.
//
// A text with an unquoted blank may be read either way, and a file planted in a folder that
// others may write could make the reading that wins. So the program a text starts must be one
// that no other user could have put there: on Linux it belongs to the user or to root, no
// other user may write it, and no other user may write its folder unless the folder is sticky;
// a folder named in the trusted-folders variable of the record file is shared on purpose.
// Where one reading finds such a program and the other a trusted one, the trusted one runs.
//
// On Windows the file a text starts is found as Windows finds it, except that a bare name is
// never taken from the current folder, and what is decided about the start concerns that
// file. A program found by splitting an unquoted text at a blank is refused where another user
// may add files to its folder or write the file. A batch file runs through the command
// interpreter, which reads "%", "!", "^" and '"' even inside quotes and ends a command at a
// line break: a batch path or further argument holding one of those is not started, and
// neither is a command line that would start a batch file. Nor is a command line that the ANSI
// code page would give a program otherwise split, or one longer than the system or the
// interpreter takes.
class ProgramStarter {
public:
    // Makes started programs never linger as zombies. A process-wide setting: main() makes it
    // once, before the first program is started.
    static void prepareProcess();

    // What the stored text starts with the further arguments, each passed as one argument and
    // never split. readings are the ways its bytes may be meant, the likelier first, and never
    // none: the first whose program is there and trusted is taken, else the first whose
    // program is there, else the first.
    LaunchPlan plan(std::span<const store::PathReading> readings,
                    std::span<const std::string> extraArguments = {}) const;

    // Starts a plan that is ready and fails with its failure otherwise: a program that is not
    // there with its own error, one that may not run with std::errc::permission_denied. The
    // program comes up in its normal window, with the keyboard focus, and gets the launch
    // sequence startupId to claim, as DESKTOP_STARTUP_ID; a startup identifier or activation
    // token the bar itself was given never reaches it. Windows has no such sequence.
    [[nodiscard]] std::expected<void, std::error_code> start(const LaunchPlan& plan,
                                                             std::string_view startupId = {}) const;

private:
    // The plan of one reading of the text.
    static LaunchPlan planOf(const store::PathReading& reading,
                             std::span<const std::string> extraArguments);
};

}  // namespace launch
