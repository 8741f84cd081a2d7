/*
 * Shows the matching files of one folder, starting with the current one, and remembers which was
 * clicked. A change of folder always clears the selection, a change of pattern only if the pattern
 * differs.
 */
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
    }
}

void FakeFileList::setFolder(std::string_view folder) {
    m_files.setFolder(folder);
    m_selected.clear();
}

std::string FakeFileList::folder() const { return m_files.folder(); }

std::string FakeFileList::selectedFile() const { return m_selected; }

// A name not in the list throws and leaves the selection alone. The selection is set before
// onClick runs, so the handler can read it from selectedFile.
void FakeFileList::click(std::string_view name) {
    requireReachable();
    if (std::ranges::find(names(), name) == names().end()) {
        throw std::logic_error("the file list shows no " + std::string(name));
    }
    m_selected = name;
    if (onClick) {
        onClick();
    }
}

}  // namespace fake
