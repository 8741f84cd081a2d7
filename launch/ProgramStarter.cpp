#include "launch/ProgramStarter.h"

#include <optional>
#include <utility>

#include "store/PathReading.h"

namespace launch {

// A file from the other system may hold a path in that system's encoding; only the file
// system can tell which reading is meant. A single reading needs no choice.
LaunchPlan ProgramStarter::plan(std::span<const store::PathReading> readings,
                                std::span<const std::string> extraArguments) const {
    LaunchPlan first = planOf(readings.front(), extraArguments);
    if (readings.size() == 1 || first.state == PlanState::Ready) {
        return first;
    }
    std::optional<LaunchPlan> found;
    for (const store::PathReading& reading : readings.subspan(1)) {
        LaunchPlan other = planOf(reading, extraArguments);
        if (other.state == PlanState::Ready) {
            return other;
        }
        if (other.state != PlanState::Missing && !found) {
            found = std::move(other);
        }
    }
    return first.state == PlanState::Missing && found ? std::move(*found) : first;
}

}  // namespace launch
