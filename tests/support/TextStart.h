#pragma once

#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "launch/LaunchPlan.h"
#include "launch/ProgramStarter.h"
#include "store/PathReading.h"

namespace support {

// A text planned and started as a slot's would be, for the tests of the program starter: its
// bytes are meant one way only, as they are.
class TextStart {
public:
    static launch::LaunchPlan plan(const launch::ProgramStarter& starter, std::string_view text,
                                   std::span<const std::string> files = {}) {
        const store::PathReading reading{.text = std::string(text), .shown = std::string(text)};
        return starter.plan({&reading, 1}, files);
    }

    static std::expected<void, std::error_code> start(const launch::ProgramStarter& starter,
                                                      std::string_view text,
                                                      std::span<const std::string> files = {},
                                                      std::string_view startupId = {}) {
        return starter.start(plan(starter, text, files), startupId);
    }
};

}  // namespace support
