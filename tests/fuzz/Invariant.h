#pragma once

#include <string_view>

namespace fuzz {

// Stops a fuzz target at the first broken invariant, with its description and the text it was
// met on, so that libFuzzer keeps the input that broke it.
class Invariant {
public:
    static void require(bool holds, const char* invariant, std::string_view text = {});
};

}  // namespace fuzz
