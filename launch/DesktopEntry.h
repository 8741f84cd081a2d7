#pragma once

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

struct _GKeyFile;

namespace launch {

// Why a desktop entry cannot be turned into a program to start.
enum class DesktopEntryError {
    Malformed,         // not a key file, no [Desktop Entry] group, or a value that cannot be
                       // read
    NotAnApplication,  // Type is missing or other than Application
    Hidden,            // Hidden=true: the entry counts as deleted
    RunsInTerminal,    // Terminal=true: there is no terminal to run it in
    NoExec,            // no Exec key, or one that names no program
    BadExec,           // Exec breaks the quoting rules, holds an unknown field code, or names
                       // its program by a relative path
};

// A freedesktop desktop entry (".desktop" file) of an application, read the way a desktop
// starts it with no files: Name in the user's locale, and Exec as its argument vector after
// the quoting rules that freedesktop desktops share for Exec, with field codes removed.
class DesktopEntry {
public:
    // The most that an entry's file may hold; no entry needs nearly as much.
    static constexpr std::size_t largestFile = std::size_t{1024} * 1024;

    // From the file's contents, which platform::UntrustedFile reads.
    static std::expected<DesktopEntry, DesktopEntryError> fromText(std::string_view text);

    // Empty when the entry has no Name.
    const std::string& name() const { return m_name; }
    // Never empty, and the program name first is never empty either.
    const std::vector<std::string>& arguments() const { return m_arguments; }

private:
    static std::expected<DesktopEntry, DesktopEntryError> fromKeyFile(_GKeyFile* file);
    DesktopEntry(std::string name, std::vector<std::string> arguments);

    std::string m_name;
    std::vector<std::string> m_arguments;
};

}  // namespace launch
