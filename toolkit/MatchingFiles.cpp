/*
 * Keeps a file list's rows in step with its folder and pattern. The constructor and the setters go
 * through refresh, which rebuilds the names from the directory or from the installed applications;
 * in the latter case one row number indexes both vectors.
 */
#include "toolkit/MatchingFiles.h"

#include <utility>
#include <vector>

#include "launch/InstalledApplications.h"
#include "platform/DirectoryListing.h"
#include "platform/FilePattern.h"
#include "toolkit/ApplicationsPlace.h"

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
    // Unlike a repeated pattern, the same folder set again is read again, which picks up files
    // added or removed since.
    m_folder = folder;
    refresh();
}

std::string MatchingFiles::applicationFileAt(std::size_t row) const {
    return row < m_applicationFiles.size() ? m_applicationFiles[row] : std::string();
}

void MatchingFiles::refresh() {
    // Cleared before the branch, so that applicationFileAt gives an empty text for every row of an
    // ordinary folder.
    m_applicationFiles.clear();
    if (ApplicationsPlace::is(m_folder)) {
        if (!m_applicationFolders) {
            m_applicationFolders = launch::InstalledApplications::systemFolders();
        }
        std::vector<launch::InstalledApplication> applications =
            launch::InstalledApplications::listFrom(*m_applicationFolders);
        m_names.clear();
        m_names.reserve(applications.size());
        m_applicationFiles.reserve(applications.size());
        for (launch::InstalledApplication& application : applications) {
            m_names.push_back(std::move(application.name));
            m_applicationFiles.push_back(std::move(application.file));
        }
        return;
    }
    auto names = platform::DirectoryListing::files(m_folder, platform::FilePattern(m_pattern));
    m_names = names ? std::move(*names) : std::vector<std::string>();
}

}  // namespace toolkit
