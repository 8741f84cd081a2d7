#include "launch/DroppedProgram.h"

#include <unistd.h>

#include <filesystem>

#include "launch/CommandLine.h"
#include "launch/DesktopEntry.h"
#include "launch/DroppedFile.h"
#include "platform/PathText.h"

namespace launch {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view desktopEntryExtension = ".desktop";

bool isProgramFile(const std::string& path) {
    return DroppedFile::isRegularFile(path) && ::access(path.c_str(), X_OK) == 0;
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
    if (!joined || fs::exists(platform::PathText::fromUtf8(*joined), ignored)) {
        return std::unexpected(DropRefusal::Unrepresentable);
    }
    return *joined;
}

}  // namespace

// A file's path starts it as it is, whatever it holds.
std::optional<DropRefusal> DroppedProgram::pathRefusal(const std::string& /*path*/) {
    return std::nullopt;
}

bool DroppedProgram::mayBeProgram(const std::string& path) {
    return (DroppedFile::hasExtension(path, desktopEntryExtension) &&
            DroppedFile::isRegularFile(path)) ||
           isProgramFile(path);
}

std::expected<DroppedProgram, DropRefusal> DroppedProgram::read(const std::string& path) {
    if (DroppedFile::hasExtension(path, desktopEntryExtension) &&
        DroppedFile::isRegularFile(path)) {
        const auto entry = DesktopEntry::fromFile(path);
        if (!entry) {
            return std::unexpected(refusalOf(entry.error()));
        }
        const auto commandLine = commandLineOf(*entry);
        if (!commandLine) {
            return std::unexpected(commandLine.error());
        }
        return DroppedProgram(
            *commandLine, entry->name().empty() ? DroppedFile::buttonNameOf(path) : entry->name());
    }
    if (!isProgramFile(path)) {
        return std::unexpected(DropRefusal::NotAProgram);
    }
    return DroppedProgram(path, DroppedFile::buttonNameOf(path));
}

}  // namespace launch
