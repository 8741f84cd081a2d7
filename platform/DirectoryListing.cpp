#include "platform/DirectoryListing.h"

#include <algorithm>
#include <utility>

#include "platform/AsciiCase.h"
#include "platform/FilePattern.h"

namespace platform {

// Sorted without regard to case. Each name is folded once, so that the comparisons are
// plain byte comparisons; names that fold alike keep a fixed order by their own bytes.
void DirectoryListing::sortForDisplay(std::vector<std::string>& names) {
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(names.size());
    for (std::string& name : names) {
        std::string key = AsciiCase::folded(name);
        keyed.emplace_back(std::move(key), std::move(name));
    }
    std::ranges::sort(keyed);
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        names[i] = std::move(keyed[i].second);
    }
}

std::expected<std::vector<std::string>, std::error_code> DirectoryListing::subfolders(
    const std::string& folder) {
    return list(folder, [](EntryKind kind, std::string_view, const MayExecute&) {
        return kind == EntryKind::Folder;
    });
}

std::expected<std::vector<std::string>, std::error_code> DirectoryListing::files(
    const std::string& folder, const FilePattern& pattern) {
    return list(folder, [&](EntryKind kind, std::string_view name, const MayExecute& mayExecute) {
        if (kind != EntryKind::File) {
            return false;
        }
        return pattern.matchesName(name) || (pattern.asksForPrograms() && mayExecute());
    });
}

}  // namespace platform
