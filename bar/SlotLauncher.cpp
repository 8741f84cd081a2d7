#include "bar/SlotLauncher.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "launch/ProgramStarter.h"
#include "platform/PathSeparator.h"
#include "platform/PathText.h"
#include "store/PathReading.h"
#include "store/SlotNumber.h"
#include "store/SlotStore.h"
#include "toolkit/LaunchFeedback.h"
#include "toolkit/LaunchSequence.h"

namespace bar {

namespace {

bool isBlank(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return c == ' ' || c == '\t'; });
}

}  // namespace

SlotLauncher::SlotLauncher(const store::SlotStore& store, const launch::ProgramStarter& starter,
                           toolkit::LaunchFeedback& feedback)
    : m_store(store), m_starter(starter), m_feedback(feedback) {}

std::string SlotLauncher::binaryNameOf(std::string_view commandLine) {
    const std::string program = launch::ProgramStarter::programOf(commandLine);
    const std::size_t separator = program.find_last_of(platform::pathSeparators);
    return separator == std::string::npos ? program : program.substr(separator + 1);
}

bool SlotLauncher::startsMissingFile(std::string_view commandLine) {
    const std::string program = launch::ProgramStarter::programOf(commandLine);
    if (program.find_first_of(platform::pathSeparators) == std::string::npos) {
        return false;
    }
    std::error_code ignored;  // what cannot be examined counts as there
    return !std::filesystem::exists(platform::PathText::fromUtf8(program), ignored) && !ignored;
}

// A file from the other system may hold a path in that system's encoding; only the file
// system can tell which reading is meant. A single reading needs no look.
const store::PathReading& SlotLauncher::readingToStart(
    std::span<const store::PathReading> readings) {
    if (readings.size() > 1) {
        const auto found = std::ranges::find_if(readings, [](const store::PathReading& reading) {
            return !startsMissingFile(reading.text);
        });
        if (found != readings.end()) {
            return *found;
        }
    }
    return readings.front();
}

// An empty slot starts nothing, so nothing is announced for it. A start that fails takes its
// announcement back at once: the sequence is cancelled as it goes out of scope unstarted.
std::expected<void, LaunchFailure> SlotLauncher::launchSlot(
    store::SlotNumber slot, std::string_view caption, std::span<const std::string> files) const {
    const auto readings = m_store.readPathReadings(slot, store::ReadFor::Running);
    if (!readings) {
        return std::unexpected(readings.error().kind() == store::RecordFileError::Kind::Untrusted
                                   ? LaunchFailure::Untrusted
                                   : LaunchFailure::PathUnreadable);
    }
    const std::string& path = readingToStart(*readings).text;
    if (path.empty()) {
        return std::unexpected(LaunchFailure::StartFailed);
    }
    const std::string binary = binaryNameOf(path);
    const std::unique_ptr<toolkit::LaunchSequence> sequence =
        m_feedback.announce(isBlank(caption) ? binary : caption, binary);
    const std::string startupId = sequence->startupId();
    const auto started =
        m_starter.startProgram(path, {.extraArguments = files, .startupId = startupId});
    if (!started) {
        return std::unexpected(started.error() == std::errc::argument_list_too_long
                                   ? LaunchFailure::TooLong
                                   : LaunchFailure::StartFailed);
    }
    sequence->started();
    return {};
}

bool SlotLauncher::takesFiles(store::SlotNumber slot, std::span<const std::string> files) const {
    const auto readings = m_store.readPathReadings(slot, store::ReadFor::Running);
    if (!readings) {
        return false;
    }
    const std::string& path = readingToStart(*readings).text;
    if (path.empty()) {
        return false;
    }
    const auto checked = m_starter.check(path, {.extraArguments = files});
    return checked || checked.error() != std::errc::invalid_argument;
}

}  // namespace bar
