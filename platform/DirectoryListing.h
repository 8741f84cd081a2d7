#pragma once

#include <expected>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {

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

    enum class EntryKind { Folder, File, Other };

private:
    // Asks the file system whether an entry may be run, only when the answer matters.
    using MayExecute = std::function<bool()>;
    // Whether an entry of the folder is listed, by its kind and name.
    using Keep =
        std::function<bool(EntryKind kind, std::string_view name, const MayExecute& mayExecute)>;

    // The listed entries of the folder, sorted for display; the only part for each system.
    static std::expected<std::vector<std::string>, std::error_code> list(const std::string& folder,
                                                                         const Keep& keep);
    static void sortForDisplay(std::vector<std::string>& names);
};

}  // namespace platform
