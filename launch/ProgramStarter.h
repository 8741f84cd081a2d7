#pragma once

#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

namespace launch {

// What a start adds to the stored command line.
struct StartOptions {
    // Further arguments, such as files dropped on a slot. Each is passed as one argument and
    // never split.
    std::span<const std::string> extraArguments = {};
    // The launch sequence the program is to claim, as DESKTOP_STARTUP_ID; empty: none. A
    // startup identifier or activation token the bar itself was given never reaches it.
    // Windows has no such sequence and ignores it.
    std::string_view startupId = {};
};

// Starts programs without a shell and without waiting for them.
//
// A text that holds a folder separator and names an existing file starts that file, exactly
// as written and with no arguments, blanks included; it is never split, so no other program
// can be started through it. Any other text is a command line: a program and its arguments,
// split at blanks with double quotes grouping. A program name without a separator is looked
// up on PATH and never taken from the current folder, as everywhere else on the system; on
// Linux an empty or relative entry of PATH, which would mean the current folder, is skipped.
//
// On Windows the file a text starts is found as Windows finds it, except that a bare name is
// never taken from the current folder, and what is decided about the start concerns that
// file. A batch file runs through the command interpreter, which reads "%", "!", "^" and '"'
// even inside quotes and ends a command at a line break: a batch path or further argument
// holding one of those is not started, and neither is a command line that would start a
// batch file. Nor is a command line that the ANSI code page would give a program otherwise
// split, or one longer than the system or the interpreter takes.
class ProgramStarter {
public:
    // Makes started programs never linger as zombies. A process-wide setting: main() makes it
    // once, before the first program is started.
    static void prepareProcess();

    // The program a stored text starts, as startProgram reads it: the whole text where it
    // runs as one file, else its first word.
    static std::string programOf(std::string_view commandLine);

    // Returns once the program runs, or fails at once when it cannot be started. A start
    // refused for what the text or the further arguments hold fails with
    // std::errc::invalid_argument, one whose command line is too long with
    // std::errc::argument_list_too_long. The program comes up in its normal window, with the
    // keyboard focus.
    [[nodiscard]] std::expected<void, std::error_code> startProgram(
        std::string_view commandLine, const StartOptions& options = {}) const;

    // What startProgram would make of the text and options, without starting anything: the
    // same refusals. A program that turns out not to start, such as one that is not there,
    // may show only once the start is tried.
    [[nodiscard]] std::expected<void, std::error_code> check(
        std::string_view commandLine, const StartOptions& options = {}) const;

private:
    static bool namesExistingFile(std::string_view text);
    // Whether the whole text starts one file rather than being split as a command line.
    static bool runsAsOneFile(std::string_view commandLine);
    static std::string firstWordOf(std::string_view commandLine);
};

}  // namespace launch
