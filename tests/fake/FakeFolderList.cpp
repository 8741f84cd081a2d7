/*
 * Leaves the folder list's state and moves to a FolderNavigator, and adds the user's double click
 * on an item. Both setPath and open go through the navigator, which reports changes back through
 * onChanged.
 */
#include "tests/fake/FakeFolderList.h"

#include <algorithm>
#include <stdexcept>

#include "tests/fake/FakeToolkit.h"

namespace fake {

using toolkit::FolderItem;

FakeFolderList::FakeFolderList(FakeWindow& window, const toolkit::ControlDesign& design,
                               const FakeToolkit& toolkit)
    : FakeControl(window, design),
      m_naming(toolkit),
      m_navigator(m_naming, FakeToolkit::currentFolder()) {
    // Looks up onChange at each call, so a handler that the program sets after construction is
    // still heard.
    m_navigator.onChanged = [this] {
        if (onChange) {
            onChange();
        }
    };
}

std::string FakeFolderList::path() const { return m_navigator.path(); }

std::expected<void, std::error_code> FakeFolderList::setPath(std::string_view path) {
    return m_navigator.goTo(path);
}

std::vector<std::string> FakeFolderList::items() const {
    std::vector<std::string> names;
    for (const FolderItem& item : m_navigator.items()) {
        names.push_back(item.name);
    }
    return names;
}

void FakeFolderList::open(std::string_view item) {
    requireReachable();
    const std::vector<FolderItem>& items = m_navigator.items();
    const auto named = [&](bool ancestor) {
        return std::ranges::find_if(items, [&](const FolderItem& candidate) {
            return candidate.isAncestor == ancestor && candidate.name == item;
        });
    };
    // Subfolders are tried first. With the path /x/tool and a subfolder x in it, opening "x" leads
    // down to /x/tool/x and not up to /x.
    auto found = named(false);
    if (found == items.end()) {
        found = named(true);
        if (found == items.end()) {
            throw std::logic_error("the folder list shows no " + std::string(item));
        }
    }
    // Goes by position, because a name can stand for two items.
    m_navigator.openItem(static_cast<std::size_t>(found - items.begin()));
}

}  // namespace fake
