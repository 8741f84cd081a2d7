/*
 * Turns a slot's stored text into a plan and a plan into a running program, with the desktop's
 * launch feedback wrapped around the start. The plan carries everything from one step to the next,
 * as the launcher keeps only references to its three collaborators, which must outlive it. Errors
 * of the start are reduced to the few causes in LaunchFailure.
 */
#include "bar/SlotLauncher.h"

#include <algorithm>
#include <memory>

#include "launch/ProgramStarter.h"
#include "store/SlotNumber.h"
#include "toolkit/LaunchFeedback.h"
#include "toolkit/LaunchSequence.h"

namespace bar {

namespace {

// Empty text counts as blank too, since all_of holds for an empty range.
bool isBlank(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return c == ' ' || c == '\t'; });
}

// The plan's state is looked at first, so an untrusted program is reported as such whatever error
// code came with it.
LaunchFailure failureOf(const launch::LaunchPlan& plan, std::error_code error) {
    if (plan.state == launch::PlanState::Untrusted) {
        return LaunchFailure::Untrusted;
    }
    if (error == std::errc::argument_list_too_long) {
        return LaunchFailure::TooLong;
    }
    if (error == std::errc::value_too_large) {
        return LaunchFailure::TooLongForInterpreter;
    }
    return LaunchFailure::StartFailed;
}

}  // namespace

SlotLauncher::SlotLauncher(const store::SlotStore& store, const launch::ProgramStarter& starter,
                           toolkit::LaunchFeedback& feedback)
    : m_store(store), m_starter(starter), m_feedback(feedback) {}

store::Result<launch::LaunchPlan> SlotLauncher::plan(store::SlotNumber slot, store::ReadFor purpose,
                                                     std::span<const std::string> files) const {
    // A failed read is returned with the store's own error, before the starter is asked for
    // anything.
    const auto readings = m_store.readPathReadings(slot, purpose);
    if (!readings) {
        return std::unexpected(readings.error());
    }
    return m_starter.plan(*readings, files);
}

// An empty slot starts nothing, so nothing is announced for it. A start that fails takes its
// announcement back at once: the sequence is cancelled as it goes out of scope unstarted.
std::expected<void, LaunchFailure> SlotLauncher::launch(const launch::LaunchPlan& plan,
                                                        std::string_view caption) const {
    if (plan.reading.text.empty()) {
        return std::unexpected(LaunchFailure::StartFailed);
    }
    // The announcement has to come first because the start needs its startup id. A caption of
    // blanks gives way to the binary name.
    const std::unique_ptr<toolkit::LaunchSequence> sequence =
        m_feedback.announce(isBlank(caption) ? plan.binaryName : caption, plan.binaryName);
    const auto started = m_starter.start(plan, sequence->startupId());
    if (!started) {
        return std::unexpected(failureOf(plan, started.error()));
    }
    sequence->started();
    return {};
}

// A plan refused with argument_list_too_long, for example, still takes files, while one refused
// with invalid_argument does not.
bool SlotLauncher::takesFiles(const launch::LaunchPlan& plan) {
    return !plan.reading.text.empty() && !(plan.state == launch::PlanState::Refused &&
                                           plan.failure == std::errc::invalid_argument);
}

}  // namespace bar
