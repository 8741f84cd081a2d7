#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace launch {

// Why a dropped file cannot become a slot's program.
enum class DropRefusal {
    NotAProgram,      // a folder, a missing file, or a file that is no program
    RunsInTerminal,   // an application that needs a terminal, which the bar cannot give it
    BrokenEntry,      // a desktop entry or shortcut that names no program the bar can start
    Unrepresentable,  // a program whose arguments the stored command line cannot carry
    BatchArguments,   // a shortcut that gives a batch file arguments
    UnsafeBatchPath,  // a batch file whose path the command interpreter would read otherwise
    ForeignOwner,     // an entry that belongs to another user than the bar's or root
    ForeignLink,      // an entry reached through such a user's link
    OpenToOthers,     // an entry that other users may change
    TooLarge,         // an entry or shortcut larger than any real one, which is not read at all
};

struct DropError {
    // A refusal that names no owner converts, so that a plain reason can be returned or
    // compared with.
    DropError(DropRefusal refusal, std::string owner = {})
        : refusal(refusal), owner(std::move(owner)) {}
    bool operator==(const DropError&) const = default;

    DropRefusal refusal;
    // The account that owns the entry or the link, where the owner is the cause.
    std::string owner;
};

// What a file dropped on a slot in edit mode means as the slot's program: the text to store
// and the name to offer for the button. A program file is stored by its path; a desktop
// entry (".desktop") or, on Windows, a shortcut (".lnk") by the command it runs.
class DroppedProgram {
public:
    // A cheap first look, made while the drag is still under way, so that the drop cursor
    // can refuse what is plainly no program. read() has the last word.
    static bool mayBeProgram(const std::string& path);
    static std::expected<DroppedProgram, DropError> read(const std::string& path);
    // Why a program file could never start as a slot's program by its path, whether it was
    // dropped or picked, if it could not: on Windows, a batch file whose path the command
    // interpreter would read otherwise.
    static std::optional<DropRefusal> pathRefusal(const std::string& path);

    const std::string& commandLine() const { return m_commandLine; }
    const std::string& name() const { return m_name; }

private:
    DroppedProgram(std::string commandLine, std::string name);

    std::string m_commandLine;
    std::string m_name;
};

}  // namespace launch
