/*
 * Folds and compares text byte by byte through the header's one-character fold, so lengths stay
 * the same and texts of unequal length differ.
 */
#include "platform/AsciiCase.h"

#include <algorithm>

namespace platform {

std::string AsciiCase::folded(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), [](char c) { return folded(c); });
    return result;
}

bool AsciiCase::equalIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return folded(x) == folded(y); });
}

}  // namespace platform
