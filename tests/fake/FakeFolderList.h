#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fake/FakeControl.h"
#include "toolkit/FolderList.h"

namespace fake {

class FakeToolkit;

// The folders around a path, read from the real file system: the path's ancestors from its
// drive's root down to the path itself, then its subfolders.
class FakeFolderList final : public FakeControl, public toolkit::FolderList {
public:
    FakeFolderList(FakeWindow& window, const toolkit::ControlDesign& design,
                   const FakeToolkit& toolkit);

    std::string path() const override;
    std::expected<void, std::error_code> setPath(std::string_view path) override;

    // The names the list shows, the root by its full text.
    std::vector<std::string> items() const;
    // The user opens the item of that name with a double click; where an ancestor and a
    // subfolder share it, the subfolder. A folder that cannot be read leaves the list as it
    // was.
    void open(std::string_view item);

private:
    struct Item {
        std::string name;
        std::string path;
    };

    std::expected<void, std::error_code> openFolder(const std::string& folder);
    void showFolder(const std::string& folder, const std::vector<std::string>& subfolders);

    const FakeToolkit& m_toolkit;
    std::string m_path;
    std::vector<Item> m_ancestors;
    std::vector<Item> m_subfolders;
    // Each drive's current folder, by the drive's root.
    std::map<std::string, std::string> m_driveFolders;
};

}  // namespace fake
