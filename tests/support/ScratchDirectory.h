#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace support {

// A fresh temporary directory that is the current directory for the object's lifetime,
// since the record file is always found relative to the current directory.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return m_path; }

    static void writeFile(const std::filesystem::path& file, std::string_view bytes);
    static std::string readFile(const std::filesystem::path& file);
    // Writes a shell script and makes it executable.
    static void writeScript(const std::filesystem::path& file, std::string_view body);

private:
    std::filesystem::path m_previous;
    std::filesystem::path m_path;
};

}  // namespace support
