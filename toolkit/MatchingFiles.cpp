/*
 * Keeps m_names in step with the folder and pattern: a new value is stored first, then refresh()
 * replaces the whole list from it.
 */
#include "toolkit/MatchingFiles.h"

#include <utility>

#include "platform/DirectoryListing.h"
#include "platform/FilePattern.h"

namespace toolkit {

MatchingFiles::MatchingFiles(std::string folder)
    : m_folder(std::move(folder)), m_pattern(platform::FilePattern::everyFile) {
    refresh();
}

void MatchingFiles::setPattern(std::string_view pattern) {
    if (!hasPattern(pattern)) {
        m_pattern = pattern;
        refresh();
    }
}

void MatchingFiles::setFolder(std::string_view folder) {
    // Unlike setPattern, this rescans even for the same folder, so it picks up files added since.
    m_folder = folder;
    refresh();
}

void MatchingFiles::refresh() {
    auto names = platform::DirectoryListing::files(m_folder, platform::FilePattern(m_pattern));
    m_names = names ? std::move(*names) : std::vector<std::string>();
}

}  // namespace toolkit
