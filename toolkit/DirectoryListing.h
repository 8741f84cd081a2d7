#pragma once

#include <expected>
#include <string>
#include <system_error>
#include <vector>

namespace toolkit {

class FilePattern;

// Reads a folder for the folder and file lists. Names come back exactly as the file system
// holds them, sorted without regard to the case of ASCII letters (names alike but for case
// by their bytes); hidden entries are left out, and links count as what they lead to.
class DirectoryListing {
public:
    static std::expected<std::vector<std::string>, std::error_code> subfolders(
        const std::string& folder);
    static std::expected<std::vector<std::string>, std::error_code> files(
        const std::string& folder, const FilePattern& pattern);
};

}  // namespace toolkit
