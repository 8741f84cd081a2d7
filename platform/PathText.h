#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Paths as the program's texts hold them: in UTF-8 on every system, where a narrow string
// on Windows would be in the ANSI code page.
class PathText {
public:
    static std::string utf8(const std::filesystem::path& path);
    static std::filesystem::path fromUtf8(std::string_view text);
};

}  // namespace platform
