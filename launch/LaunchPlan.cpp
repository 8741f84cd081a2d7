/*
 * Condenses a plan's state into a missing-program verdict and a start error, without touching the
 * file system.
 */
#include "launch/LaunchPlan.h"

#include "platform/PathSeparator.h"

namespace launch {

bool LaunchPlan::seemsMissing() const {
    return state == PlanState::Missing || (state == PlanState::Untrusted && ambiguous);
}

std::expected<void, std::error_code> LaunchPlan::readiness() const {
    switch (state) {
        case PlanState::Ready:
            return {};
        case PlanState::Untrusted:
            return std::unexpected(std::make_error_code(std::errc::permission_denied));
        case PlanState::Missing:
        case PlanState::Refused:
            break;
    }
    // Missing and Refused must have failure set: a default one still returns as an error, but with
    // code zero.
    return std::unexpected(failure);
}

std::string LaunchPlan::fileNameOf(std::string_view program) {
    // "/usr/bin/vim" has its last separator at 8, giving "vim"; a trailing separator gives an
    // empty name.
    const std::size_t separator = program.find_last_of(platform::pathSeparators);
    return std::string(separator == std::string_view::npos ? program
                                                           : program.substr(separator + 1));
}

}  // namespace launch
