/*
 * Converts through char8_t strings, which the standard library holds to be UTF-8, and copies their
 * bytes unchanged.
 */
#include "platform/PathText.h"

namespace platform {

std::string PathText::utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

std::filesystem::path PathText::fromUtf8(std::string_view text) {
    return {std::u8string(text.begin(), text.end())};
}

}  // namespace platform
