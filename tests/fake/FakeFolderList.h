#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/fake/FakeControl.h"
#include "tests/fake/FakeDriveNaming.h"
#include "toolkit/FolderList.h"
#include "toolkit/FolderNavigator.h"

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
    FakeDriveNaming m_naming;
    toolkit::FolderNavigator m_navigator;
};

}  // namespace fake
