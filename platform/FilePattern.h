#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A file list's pattern: wildcards ("*" any run of characters, "?" one character)
// separated by ";", matched without regard to case.
class FilePattern {
public:
    static constexpr std::string_view everyFile = "*";

    explicit FilePattern(std::string_view pattern);

    bool matchesName(std::string_view name) const;
    // True when one of the wildcards asks for programs by their extension ("*.EXE", "*.BAT").
    // Where programs carry no extension, such a pattern also admits every executable file.
    bool asksForPrograms() const { return m_asksForPrograms; }

private:
    std::vector<std::string> m_wildcards;
    bool m_asksForPrograms = false;
};

}  // namespace platform
