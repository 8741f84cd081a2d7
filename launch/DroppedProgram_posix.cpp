#include "launch/DroppedProgram.h"

#include <unistd.h>

#include <filesystem>

#include "launch/CommandLine.h"
#include "launch/DesktopEntry.h"
#include "launch/DroppedFile.h"
#include "platform/PathText.h"
#include "platform/UntrustedFile.h"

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

// Each cause of an entry that is not read is told as it is.
DropError refusalOf(const platform::UntrustedFileRefusal& refusal) {
    using platform::UntrustedFileError;
    switch (refusal.reason) {
        case UntrustedFileError::NotARegularFile:
            return DropRefusal::NotAProgram;
        case UntrustedFileError::TooLarge:
            return DropRefusal::TooLarge;
        case UntrustedFileError::ForeignOwner:
            return {DropRefusal::ForeignOwner, refusal.owner};
        case UntrustedFileError::ForeignLink:
            return {DropRefusal::ForeignLink, refusal.owner};
        case UntrustedFileError::OpenToOthers:
            return {DropRefusal::OpenToOthers, refusal.owner};
        case UntrustedFileError::CannotOpen:
        case UntrustedFileError::CannotRead:
            break;
    }
    return DropRefusal::BrokenEntry;
}

// The entry's file is read once, and only as platform::UntrustedFile allows.
std::expected<DesktopEntry, DropError> entryOf(const std::string& path) {
    const auto text = platform::UntrustedFile::read(path, DesktopEntry::largestFile);
    if (!text) {
        return std::unexpected(refusalOf(text.error()));
    }
    const auto entry = DesktopEntry::fromText(*text);
    if (!entry) {
        return std::unexpected(refusalOf(entry.error()));
    }
    return *entry;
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

std::expected<DroppedProgram, DropError> DroppedProgram::read(const std::string& path) {
    if (DroppedFile::hasExtension(path, desktopEntryExtension) &&
        DroppedFile::isRegularFile(path)) {
        const auto entry = entryOf(path);
        if (!entry) {
            return std::unexpected(entry.error());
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
