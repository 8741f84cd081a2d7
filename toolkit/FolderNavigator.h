#pragma once

#include <cstddef>
#include <expected>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace toolkit {

class DriveNaming;

// One row of a folder list.
struct FolderItem {
    std::string name;  // the folder's own name; a top folder by its full path
    std::string path;
    int depth = 0;
    bool isAncestor = false;  // one of the path's folders, the path itself included

    friend bool operator==(const FolderItem&, const FolderItem&) = default;
};

// What a folder list shows and where it goes, apart from how it is drawn: the path's
// ancestors from the top down, the path itself last among them, then its subfolders. Each
// drive remembers the folder the list last showed on it. The Applications place is a path of
// its own, shown as the list's one row. Every backend's folder list keeps one, so that all of
// them move alike.
class FolderNavigator {
public:
    // Whether a move changed the path.
    enum class Move { Moved, Stayed };

    // Starts on the folder; one that cannot be listed still shows its ancestors, so that the
    // user can always go up.
    FolderNavigator(const DriveNaming& naming, const std::string& startFolder);

    const std::string& path() const { return m_path; }
    const std::vector<FolderItem>& items() const { return m_items; }

    // A folder that cannot be listed leaves everything as it was and is reported.
    std::expected<Move, std::error_code> open(const std::string& folder);
    // A drive alone stands for its current folder: the one the list last showed on it, its
    // first folder before that, and its root whenever that folder can no longer be read.
    std::expected<Move, std::error_code> setPath(std::string_view path);

    // What every backend's folder list does, so that the backends only draw. goTo is the
    // list's setPath, openItem the double click or Enter on an item: a move that succeeds
    // has the list show the items anew (onShown) and, where the path changed, tell so
    // (onChanged). A folder that cannot be opened leaves the list as it was, without a
    // message.
    std::expected<void, std::error_code> goTo(std::string_view path);
    void openItem(std::size_t index);
    std::function<void()> onShown;
    std::function<void()> onChanged;

    // The items for a folder with these subfolders, the folder's names split at separator.
    static std::vector<FolderItem> itemsFor(const std::string& top, const std::string& folder,
                                            const std::vector<std::string>& subfolders);

private:
    std::expected<void, std::error_code> moved(std::expected<Move, std::error_code> move);
    Move showApplications();
    void show(const std::string& folder, const std::vector<std::string>& subfolders);

    const DriveNaming& m_naming;
    std::string m_path;
    std::vector<FolderItem> m_items;
    // Each drive's current folder, by the drive's name.
    std::map<std::string, std::string> m_driveFolders;
};

}  // namespace toolkit
