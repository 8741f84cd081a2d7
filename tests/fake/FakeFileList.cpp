#include "tests/fake/FakeFileList.h"

#include <algorithm>
#include <stdexcept>

#include "tests/fake/FakeToolkit.h"

namespace fake {

FakeFileList::FakeFileList(FakeWindow& window, const toolkit::ControlDesign& design)
    : FakeControl(window, design), m_files(FakeToolkit::currentFolder()) {}

// As in the real lists, a new list drops the selection.
void FakeFileList::setPattern(std::string_view pattern) {
    if (!m_files.hasPattern(pattern)) {
        m_files.setPattern(pattern);
        m_selected.clear();
        m_selectedApplication.clear();
    }
}

void FakeFileList::setFolder(std::string_view folder) {
    m_files.setFolder(folder);
    m_selected.clear();
    m_selectedApplication.clear();
}

std::string FakeFileList::folder() const { return m_files.folder(); }

std::string FakeFileList::selectedFile() const { return m_selected; }

std::string FakeFileList::selectedApplication() const { return m_selectedApplication; }

void FakeFileList::click(std::string_view name) {
    requireReachable();
    const auto found = std::ranges::find(names(), name);
    if (found == names().end()) {
        throw std::logic_error("the file list shows no " + std::string(name));
    }
    m_selected = name;
    m_selectedApplication =
        m_files.applicationFileAt(static_cast<std::size_t>(found - names().begin()));
    if (onClick) {
        onClick();
    }
}

}  // namespace fake
