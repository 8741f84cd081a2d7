#include "tests/fake/FakeFolderList.h"

#include <algorithm>
#include <stdexcept>

#include "platform/DirectoryListing.h"
#include "platform/PathSeparator.h"
#include "tests/fake/FakeToolkit.h"

namespace fake {

namespace {

std::string joined(const std::string& folder, std::string_view name) {
    std::string path = folder;
    if (!path.ends_with(platform::pathSeparator)) {
        path.push_back(platform::pathSeparator);
    }
    path.append(name);
    return path;
}

}  // namespace

FakeFolderList::FakeFolderList(FakeWindow& window, const toolkit::ControlDesign& design,
                               const FakeToolkit& toolkit)
    : FakeControl(window, design), m_toolkit(toolkit) {
    const std::string current = FakeToolkit::currentFolder();
    if (!openFolder(current)) {
        showFolder(current, {});
    }
}

std::string FakeFolderList::path() const { return m_path; }

// A drive stands for the folder the list last showed on it, or else for its root.
std::expected<void, std::error_code> FakeFolderList::setPath(std::string_view path) {
    std::string wanted(path);
    const std::string drive = m_toolkit.driveOf(wanted);
    if (wanted == drive || wanted + platform::pathSeparator == drive) {
        const auto remembered = m_driveFolders.find(drive);
        if (remembered != m_driveFolders.end() && remembered->second != drive) {
            if (auto opened = openFolder(remembered->second)) {
                return opened;
            }
        }
        return openFolder(drive);
    }
    while (wanted.size() > 1 && wanted.ends_with(platform::pathSeparator)) {
        wanted.pop_back();
    }
    return openFolder(wanted);
}

std::vector<std::string> FakeFolderList::items() const {
    std::vector<std::string> names;
    for (const auto* items : {&m_ancestors, &m_subfolders}) {
        for (const Item& item : *items) {
            names.push_back(item.name);
        }
    }
    return names;
}

void FakeFolderList::open(std::string_view item) {
    requireReachable();
    const auto named = [&](const Item& candidate) { return candidate.name == item; };
    auto found = std::ranges::find_if(m_subfolders, named);
    if (found == m_subfolders.end()) {
        found = std::ranges::find_if(m_ancestors, named);
        if (found == m_ancestors.end()) {
            throw std::logic_error("the folder list shows no " + std::string(item));
        }
    }
    // A copy, since opening the folder replaces the items.
    const std::string folder = found->path;
    if (folder != m_path) {
        (void)openFolder(folder);
    }
}

std::expected<void, std::error_code> FakeFolderList::openFolder(const std::string& folder) {
    const auto subfolders = platform::DirectoryListing::subfolders(folder);
    if (!subfolders) {
        return std::unexpected(subfolders.error());
    }
    const bool moved = folder != m_path;
    showFolder(folder, *subfolders);
    if (moved && onChange) {
        onChange();
    }
    return {};
}

void FakeFolderList::showFolder(const std::string& folder,
                                const std::vector<std::string>& subfolders) {
    m_path = folder;
    const std::string drive = m_toolkit.driveOf(folder);
    m_driveFolders[drive] = folder;
    m_ancestors = {{drive, drive}};
    std::string ancestor = drive;
    std::string_view rest = std::string_view(folder).substr(std::min(drive.size(), folder.size()));
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find(platform::pathSeparator), rest.size());
        const std::string_view name = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (!name.empty()) {
            ancestor = joined(ancestor, name);
            m_ancestors.push_back({std::string(name), ancestor});
        }
    }
    m_subfolders.clear();
    for (const std::string& name : subfolders) {
        m_subfolders.push_back({name, joined(folder, name)});
    }
}

}  // namespace fake
