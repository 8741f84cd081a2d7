/*
 * Shows the matching files of a folder and remembers the clicked one. The listing lives in
 * m_files, while the selected name and application file are copies made at the click. click looks
 * up the row by name and leaves the rest to clickRow.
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
    // Setting the same pattern again keeps the selection, whereas setFolder clears it even for the
    // same folder.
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

std::vector<std::string> FakeFileList::descriptions() const {
    std::vector<std::string> files;
    for (std::size_t row = 0; row < names().size(); ++row) {
        files.push_back(m_files.applicationFileAt(row));
    }
    return files;
}

void FakeFileList::click(std::string_view name) {
    // Finds the first row of that name; a later one with the same name needs clickRow.
    const auto found = std::ranges::find(names(), name);
    if (found == names().end()) {
        throw std::logic_error("the file list shows no " + std::string(name));
    }
    clickRow(static_cast<std::size_t>(found - names().begin()));
}

void FakeFileList::clickRow(std::size_t row) {
    requireReachable();
    // A row past the end throws here, before the selection changes. Both parts are set before
    // onClick, whose handler may read them.
    m_selected = names().at(row);
    m_selectedApplication = m_files.applicationFileAt(row);
    if (onClick) {
        onClick();
    }
}

}  // namespace fake
