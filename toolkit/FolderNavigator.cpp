/*
 * Turns a path, a drive or a picked row into the list's next state. setPath sorts out what the
 * text names, open reads the folder before anything is replaced, and show then sets path, drive
 * memory and items together. goTo and openItem pass the result through moved, which runs the
 * callbacks; open and setPath called directly run none. The naming object is held by reference, so
 * it must outlive the navigator.
 */
#include "toolkit/FolderNavigator.h"

#include <algorithm>

#include "platform/DirectoryListing.h"
#include "platform/PathSeparator.h"
#include "toolkit/ApplicationsPlace.h"
#include "toolkit/DriveNaming.h"

namespace toolkit {

namespace {

std::string joined(const std::string& folder, std::string_view name) {
    std::string path = folder;
    // A root may already end in the separator: with "/", joining "/" and "usr" gives "/usr", not
    // "//usr".
    if (!path.ends_with(platform::pathSeparator)) {
        path.push_back(platform::pathSeparator);
    }
    path.append(name);
    return path;
}

}  // namespace

FolderNavigator::FolderNavigator(const DriveNaming& naming, const std::string& startFolder)
    : m_naming(naming) {
    // The process's current folder may be one that can be entered but not listed.
    if (!open(startFolder)) {
        show(startFolder, {});
    }
}

std::expected<FolderNavigator::Move, std::error_code> FolderNavigator::open(
    const std::string& folder) {
    // normalized() gives an empty text for what cannot be a path, which setPath passes on to be
    // reported here.
    if (folder.empty()) {
        return std::unexpected(std::make_error_code(std::errc::invalid_argument));
    }
    if (ApplicationsPlace::is(folder)) {
        return showApplications();
    }
    const auto subfolders = platform::DirectoryListing::subfolders(folder);
    if (!subfolders) {
        return std::unexpected(subfolders.error());
    }
    // Compared before show overwrites m_path. Opening the same folder again still rereads its
    // subfolders.
    const Move move = folder == m_path ? Move::Stayed : Move::Moved;
    show(folder, *subfolders);
    return move;
}

std::expected<FolderNavigator::Move, std::error_code> FolderNavigator::setPath(
    std::string_view path) {
    if (ApplicationsPlace::is(path)) {
        return showApplications();
    }
    if (!m_naming.isDrive(path)) {
        return open(m_naming.normalized(path));
    }
    const std::string drive = m_naming.driveOf(path);
    const std::string root = m_naming.rootOf(drive);
    const auto remembered = m_driveFolders.find(drive);
    const std::string current =
        remembered != m_driveFolders.end() ? remembered->second : m_naming.firstFolderOf(drive);
    if (current != root) {
        if (auto opened = open(current)) {
            return opened;
        }
        // The drive's folder may have become unreadable since; its root still leads on.
    }
    return open(root);
}

std::expected<void, std::error_code> FolderNavigator::goTo(std::string_view path) {
    return moved(setPath(path));
}

void FolderNavigator::openItem(std::size_t index) {
    if (index >= m_items.size()) {
        return;
    }
    // A copy, since opening the folder replaces the items.
    const std::string folder = m_items[index].path;
    // Picking the current path's own row neither rereads the folder nor runs a callback.
    if (folder != m_path) {
        (void)moved(open(folder));  // a folder that cannot be opened says nothing
    }
}

std::expected<void, std::error_code> FolderNavigator::moved(
    std::expected<Move, std::error_code> move) {
    if (!move) {
        return std::unexpected(move.error());
    }
    // Runs for Stayed too, since the items may differ after the reread.
    if (onShown) {
        onShown();
    }
    if (*move == Move::Moved && onChanged) {
        onChanged();
    }
    return {};
}

// With "/" as separator, top "/", folder "/usr/share" and subfolder "doc" give "/" at depth 0,
// "usr" at 1, "share" at 2 and "doc" at 3.
std::vector<FolderItem> FolderNavigator::itemsFor(const std::string& top, const std::string& folder,
                                                  const std::vector<std::string>& subfolders) {
    std::vector<FolderItem> items;
    std::string ancestor = top;
    items.push_back({ancestor, ancestor, 0, true});
    // Cuts by length alone, so folder must begin with top; min keeps the start in range where top
    // is longer.
    std::string_view rest = std::string_view(folder).substr(std::min(top.size(), folder.size()));
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find(platform::pathSeparator), rest.size());
        const std::string_view name = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        // A separator right after top, or a doubled one, leaves an empty name, which makes no row.
        if (name.empty()) {
            continue;
        }
        ancestor = joined(ancestor, name);
        items.push_back({std::string(name), ancestor, static_cast<int>(items.size()), true});
    }
    const int depth = static_cast<int>(items.size());
    for (const std::string& name : subfolders) {
        items.push_back({name, joined(folder, name), depth, false});
    }
    return items;
}

// The place is the list's one row; the drive list leads back to the drives.
FolderNavigator::Move FolderNavigator::showApplications() {
    const Move move = ApplicationsPlace::is(m_path) ? Move::Stayed : Move::Moved;
    // m_driveFolders stays untouched, so picking a drive afterwards leads back to its remembered
    // folder.
    m_path = ApplicationsPlace::name;
    m_items = {{m_path, m_path, 0, true}};
    return move;
}

void FolderNavigator::show(const std::string& folder, const std::vector<std::string>& subfolders) {
    m_path = folder;
    m_driveFolders[m_naming.driveOf(folder)] = folder;
    m_items = itemsFor(m_naming.topOf(folder), folder, subfolders);
}

}  // namespace toolkit
