#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

// What a file list shows, apart from how it is drawn: the files of its folder that match its
// pattern, read again whenever either changes. A folder that cannot be listed shows no
// files. In the Applications place it shows every installed application by its name, whatever
// the pattern. Every backend's file list keeps one.
class MatchingFiles {
public:
    explicit MatchingFiles(std::string folder);

    // A pattern that is already set changes nothing, which spares a rescan of a large
    // folder and keeps the list's selection.
    bool hasPattern(std::string_view pattern) const { return pattern == m_pattern; }
    void setPattern(std::string_view pattern);
    void setFolder(std::string_view folder);

    const std::string& folder() const { return m_folder; }
    const std::vector<std::string>& names() const { return m_names; }
    // The file of the application in that row, in the Applications place; empty elsewhere.
    std::string applicationFileAt(std::size_t row) const;

private:
    void refresh();

    std::string m_folder;
    std::string m_pattern;
    std::vector<std::string> m_names;
    std::vector<std::string> m_applicationFiles;  // beside the names, in the Applications place
    // Where the applications lie, found when the list first shows them, since on Windows the
    // shell reads and writes the registry for each of them; what they hold is read afresh
    // each time.
    std::optional<std::vector<std::string>> m_applicationFolders;
};

}  // namespace toolkit
