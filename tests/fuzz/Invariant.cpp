/*
 * Prints a broken invariant and the text it was met on to stderr, then traps.
 */
#include "tests/fuzz/Invariant.h"

#include <cstdio>

namespace fuzz {

void Invariant::require(bool holds, const char* invariant, std::string_view text) {
    if (holds) {
        return;
    }
    std::fprintf(stderr, "broken invariant: %s\n", invariant);
    if (!text.empty()) {
        std::fprintf(stderr, "on: ");
        // Written by length, since the text may hold NUL bytes.
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fprintf(stderr, "\n");
    }
    std::fflush(stderr);
    __builtin_trap();
}

}  // namespace fuzz
