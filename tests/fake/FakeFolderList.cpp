/*
 * Leaves the moving between folders to a navigator and turns its results into what the program
 * sees. Both the program's setPath and the user's open end in moved, which decides whether
 * onChange runs. Only open requires the list to be reachable.
 */
#include "tests/fake/FakeFolderList.h"

#include <algorithm>
#include <stdexcept>

#include "tests/fake/FakeToolkit.h"

namespace fake {

using toolkit::FolderItem;
using toolkit::FolderNavigator;

// The navigator is given m_naming, so m_naming must stay declared before it in the class: members
// are initialised in that order.
FakeFolderList::FakeFolderList(FakeWindow& window, const toolkit::ControlDesign& design,
                               const FakeToolkit& toolkit)
    : FakeControl(window, design),
      m_naming(toolkit),
      m_navigator(m_naming, FakeToolkit::currentFolder()) {}

std::string FakeFolderList::path() const { return m_navigator.path(); }

std::expected<void, std::error_code> FakeFolderList::setPath(std::string_view path) {
    return moved(m_navigator.setPath(path));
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
    // Subfolders are tried before ancestors. In "/a/b" with a subfolder "a", opening "a" leads to
    // "/a/b/a", not up to "/a".
    auto found = named(false);
    if (found == items.end()) {
        found = named(true);
        if (found == items.end()) {
            throw std::logic_error("the folder list shows no " + std::string(item));
        }
    }
    // A copy, since opening the folder replaces the items.
    const std::string folder = found->path;
    // The list also holds the current folder; opening that one is no move and runs no handler.
    if (folder != m_navigator.path()) {
        (void)moved(m_navigator.open(folder));
    }
}

// A failure is passed on without running onChange, and a move that led nowhere new counts as
// success but stays silent too.
std::expected<void, std::error_code> FakeFolderList::moved(
    std::expected<FolderNavigator::Move, std::error_code> move) {
    if (!move) {
        return std::unexpected(move.error());
    }
    if (*move == FolderNavigator::Move::Moved && onChange) {
        onChange();
    }
    return {};
}

}  // namespace fake
