#include "tests/fake/FakeFileList.h"

#include <algorithm>
#include <stdexcept>

#include "platform/DirectoryListing.h"
#include "platform/FilePattern.h"
#include "tests/fake/FakeToolkit.h"

namespace fake {

FakeFileList::FakeFileList(FakeWindow& window, const toolkit::ControlDesign& design)
    : FakeControl(window, design),
      m_folder(FakeToolkit::currentFolder()),
      m_pattern(platform::FilePattern::everyFile) {
    refresh();
}

void FakeFileList::setPattern(std::string_view pattern) {
    if (pattern != m_pattern) {
        m_pattern = pattern;
        refresh();
    }
}

std::string FakeFileList::pattern() const { return m_pattern; }

void FakeFileList::setFolder(std::string_view folder) {
    m_folder = folder;
    refresh();
}

std::string FakeFileList::folder() const { return m_folder; }

std::string FakeFileList::selectedFile() const { return m_selected; }

void FakeFileList::click(std::string_view name) {
    requireReachable();
    if (std::ranges::find(m_names, name) == m_names.end()) {
        throw std::logic_error("the file list shows no " + std::string(name));
    }
    m_selected = name;
    if (onClick) {
        onClick();
    }
}

// As in the real lists, a folder that cannot be listed shows no files, and a new list
// drops the selection.
void FakeFileList::refresh() {
    auto names = platform::DirectoryListing::files(m_folder, platform::FilePattern(m_pattern));
    m_names = names ? std::move(*names) : std::vector<std::string>();
    m_selected.clear();
}

}  // namespace fake
