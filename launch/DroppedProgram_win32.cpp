#include "launch/DroppedProgram.h"

#include <array>

#include "launch/DroppedFile.h"
#include "launch/ShortcutFile.h"
#include "launch/WindowsCommandLine.h"
#include "launch/WindowsProgramLookup.h"
#include "platform/Utf16.h"

namespace launch {

namespace {

constexpr std::array<std::string_view, 3> programExtensions = {".exe", ".bat", ".cmd"};
constexpr std::string_view shortcutExtension = ".lnk";

bool isProgramFile(const std::string& path) {
    for (const std::string_view extension : programExtensions) {
        if (DroppedFile::hasExtension(path, extension)) {
            return DroppedFile::isRegularFile(path);
        }
    }
    return false;
}

bool isShortcut(const std::string& path) {
    return DroppedFile::hasExtension(path, shortcutExtension) && DroppedFile::isRegularFile(path);
}

bool isBatchFile(const std::string& path) {
    return WindowsProgramLookup::isBatchFile(platform::Utf16::fromUtf8(path));
}

std::expected<std::string, DropRefusal> storedPathOf(const std::string& program) {
    if (const auto refusal = DroppedProgram::pathRefusal(program)) {
        return std::unexpected(*refusal);
    }
    return program;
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
        return storedPathOf(target.program);
    }
    if (isBatchFile(target.program)) {
        return std::unexpected(DropRefusal::BatchArguments);
    }
    const auto program = WindowsCommandLine::join({target.program});
    if (!program) {
        return std::unexpected(DropRefusal::Unrepresentable);
    }
    return *program + ' ' + target.arguments;
}

}  // namespace

// A batch file whose path the interpreter would read otherwise, even quoted, never starts,
// so it is not stored either.
std::optional<DropRefusal> DroppedProgram::pathRefusal(const std::string& path) {
    if (isBatchFile(path) && !WindowsCommandLine::isSafeForBatch(path)) {
        return DropRefusal::UnsafeBatchPath;
    }
    return std::nullopt;
}

bool DroppedProgram::mayBeProgram(const std::string& path) {
    return isShortcut(path) || isProgramFile(path);
}

// A shortcut's button is named as the shortcut is, which is what Explorer shows for it.
std::expected<DroppedProgram, DropError> DroppedProgram::read(const std::string& path) {
    if (isShortcut(path)) {
        const auto target = ShortcutFile::resolve(path);
        if (!target) {
            return std::unexpected(target.error() == std::errc::file_too_large
                                       ? DropRefusal::TooLarge
                                       : DropRefusal::BrokenEntry);
        }
        const auto commandLine = commandLineOf(*target);
        if (!commandLine) {
            return std::unexpected(commandLine.error());
        }
        return DroppedProgram(*commandLine, DroppedFile::buttonNameOf(path));
    }
    if (!isProgramFile(path)) {
        return std::unexpected(DropRefusal::NotAProgram);
    }
    const auto stored = storedPathOf(path);
    if (!stored) {
        return std::unexpected(stored.error());
    }
    return DroppedProgram(*stored, DroppedFile::buttonNameOf(path));
}

}  // namespace launch
