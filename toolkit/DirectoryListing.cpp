#include "toolkit/DirectoryListing.h"

#include <algorithm>
#include <filesystem>

#include "toolkit/FilePattern.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace toolkit {

namespace {

namespace fs = std::filesystem;

bool isHidden(const std::string& name) { return name.starts_with('.'); }

// Programs on this platform carry an extension, so the pattern alone decides.
#ifdef _WIN32
bool mayExecute(const fs::path& /*file*/) { return false; }
#else
bool mayExecute(const fs::path& file) { return ::access(file.c_str(), X_OK) == 0; }
#endif

void sortForDisplay(std::vector<std::string>& names) {
    const auto folded = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    std::ranges::sort(names, [&](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [&](char x, char y) {
                                                return folded(static_cast<unsigned char>(x)) <
                                                       folded(static_cast<unsigned char>(y));
                                            });
    });
}

template <typename Keep>
std::expected<std::vector<std::string>, std::error_code> list(const std::string& folder,
                                                              Keep keep) {
    std::error_code error;
    fs::directory_iterator entries(fs::path(folder), error);
    if (error) {
        return std::unexpected(error);
    }
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : entries) {
        std::string name = entry.path().filename().string();
        if (!isHidden(name) && keep(entry, name)) {
            names.push_back(std::move(name));
        }
    }
    sortForDisplay(names);
    return names;
}

}  // namespace

std::expected<std::vector<std::string>, std::error_code> DirectoryListing::subfolders(
    const std::string& folder) {
    return list(folder, [](const fs::directory_entry& entry, const std::string&) {
        std::error_code ignored;  // an entry that cannot be examined is not shown
        return entry.is_directory(ignored);
    });
}

std::expected<std::vector<std::string>, std::error_code> DirectoryListing::files(
    const std::string& folder, const FilePattern& pattern) {
    return list(folder, [&](const fs::directory_entry& entry, const std::string& name) {
        std::error_code ignored;  // an entry that cannot be examined is not shown
        if (!entry.is_regular_file(ignored)) {
            return false;
        }
        return pattern.matchesName(name) || (pattern.asksForPrograms() && mayExecute(entry.path()));
    });
}

}  // namespace toolkit
