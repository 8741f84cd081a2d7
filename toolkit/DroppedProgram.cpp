#include "toolkit/DroppedProgram.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "toolkit/PathText.h"

#ifdef _WIN32
#include <array>

#include "toolkit/ShortcutFile.h"
#include "toolkit/WindowsCommandLine.h"
#else
#include <unistd.h>

#include "toolkit/CommandLine.h"
#include "toolkit/DesktopEntry.h"
#endif

namespace toolkit {

namespace {

namespace fs = std::filesystem;

bool isRegularFile(const std::string& path) {
    std::error_code ignored;  // what cannot be examined is not a program
    return fs::is_regular_file(PathText::fromUtf8(path), ignored);
}

// The name a button gets at first: the file's name without its extension.
std::string buttonNameOf(const std::string& path) {
    return PathText::utf8(PathText::fromUtf8(path).stem());
}

char folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Extensions are told without regard to case, as the file lists do.
bool hasExtension(const std::string& path, std::string_view wanted) {
    const std::string extension = PathText::utf8(PathText::fromUtf8(path).extension());
    return std::ranges::equal(extension, wanted,
                              [](char a, char b) { return folded(a) == folded(b); });
}

#ifdef _WIN32

constexpr std::array<std::string_view, 3> programExtensions = {".exe", ".bat", ".cmd"};
constexpr std::string_view shortcutExtension = ".lnk";

bool isProgramFile(const std::string& path) {
    for (const std::string_view extension : programExtensions) {
        if (hasExtension(path, extension)) {
            return isRegularFile(path);
        }
    }
    return false;
}

bool isShortcut(const std::string& path) {
    return hasExtension(path, shortcutExtension) && isRegularFile(path);
}

bool isBatchFile(const std::string& path) {
    return hasExtension(path, ".bat") || hasExtension(path, ".cmd");
}

// A shortcut's program alone is stored by its path, which starts it as it is; with arguments,
// the quoted program and the arguments as the shortcut holds them make a command line. A
// batch file cannot take arguments that way: the bar does not hand a whole command line to
// the command interpreter.
std::expected<std::string, DropRefusal> commandLineOf(const ShortcutTarget& target) {
    if (!isProgramFile(target.program)) {
        return std::unexpected(DropRefusal::BrokenEntry);
    }
    if (target.arguments.find_first_not_of(" \t") == std::string::npos) {
        return target.program;
    }
    const auto program = WindowsCommandLine::join({target.program});
    if (!program || isBatchFile(target.program)) {
        return std::unexpected(DropRefusal::Unrepresentable);
    }
    return *program + ' ' + target.arguments;
}

#else

constexpr std::string_view desktopEntryExtension = ".desktop";

bool isProgramFile(const std::string& path) {
    return isRegularFile(path) && ::access(path.c_str(), X_OK) == 0;
}

DropRefusal refusalOf(DesktopEntryError error) {
    return error == DesktopEntryError::RunsInTerminal ? DropRefusal::RunsInTerminal
                                                      : DropRefusal::BrokenEntry;
}

// The entry's command as the bar stores it. A joined text that happens to name an existing
// file would run as that file alone, so it is refused rather than stored.
std::expected<std::string, DropRefusal> commandLineOf(const DesktopEntry& entry) {
    const auto joined = CommandLine::join(entry.arguments());
    std::error_code ignored;  // a text that cannot be examined names no file
    if (!joined || fs::exists(PathText::fromUtf8(*joined), ignored)) {
        return std::unexpected(DropRefusal::Unrepresentable);
    }
    return *joined;
}

#endif

}  // namespace

DroppedProgram::DroppedProgram(std::string commandLine, std::string name)
    : m_commandLine(std::move(commandLine)), m_name(std::move(name)) {}

#ifdef _WIN32

bool DroppedProgram::mayBeProgram(const std::string& path) {
    return isShortcut(path) || isProgramFile(path);
}

// A shortcut's button is named as the shortcut is, which is what Explorer shows for it.
std::expected<DroppedProgram, DropRefusal> DroppedProgram::read(const std::string& path) {
    if (isShortcut(path)) {
        const auto target = ShortcutFile::resolve(path);
        if (!target) {
            return std::unexpected(DropRefusal::BrokenEntry);
        }
        const auto commandLine = commandLineOf(*target);
        if (!commandLine) {
            return std::unexpected(commandLine.error());
        }
        return DroppedProgram(*commandLine, buttonNameOf(path));
    }
    if (!isProgramFile(path)) {
        return std::unexpected(DropRefusal::NotAProgram);
    }
    return DroppedProgram(path, buttonNameOf(path));
}

#else

bool DroppedProgram::mayBeProgram(const std::string& path) {
    return (hasExtension(path, desktopEntryExtension) && isRegularFile(path)) ||
           isProgramFile(path);
}

std::expected<DroppedProgram, DropRefusal> DroppedProgram::read(const std::string& path) {
    if (hasExtension(path, desktopEntryExtension) && isRegularFile(path)) {
        const auto entry = DesktopEntry::fromFile(path);
        if (!entry) {
            return std::unexpected(refusalOf(entry.error()));
        }
        const auto commandLine = commandLineOf(*entry);
        if (!commandLine) {
            return std::unexpected(commandLine.error());
        }
        return DroppedProgram(*commandLine,
                              entry->name().empty() ? buttonNameOf(path) : entry->name());
    }
    if (!isProgramFile(path)) {
        return std::unexpected(DropRefusal::NotAProgram);
    }
    return DroppedProgram(path, buttonNameOf(path));
}

#endif

}  // namespace toolkit
