/*
 * Shows the names that m_files holds for a folder and a pattern, through a model that reads them
 * in place. Changes to m_files therefore run inside the model's reset, which also drops the
 * selection. A file selected afterwards is reported through onClick.
 */
#include "toolkit/qt/QtFileList.h"

#include "toolkit/qt/QtDrives.h"
#include "toolkit/qt/QtFileListModel.h"

namespace toolkit::qt {

QtFileList::QtFileList(QWidget* parent)
    : QListView(parent),
      m_files(QtDrives::currentFolder()),
      m_names(new QtFileListModel(this, m_files)) {
    setUniformItemSizes(true);
    setModel(m_names);
    // setModel() installs a new selection model, so this connection has to come after it.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { fileSelected(); });
}

void QtFileList::setPattern(std::string_view pattern) {
    // A pattern already in force skips the reset, so the selection survives.
    if (!m_files.hasPattern(pattern)) {
        m_names->change([&] { m_files.setPattern(pattern); });
    }
}

void QtFileList::setFolder(std::string_view folder) {
    m_names->change([&] { m_files.setFolder(folder); });
}

std::string QtFileList::folder() const { return m_files.folder(); }

std::string QtFileList::selectedFile() const {
    const QModelIndex current = currentIndex();
    // A row can stay current after it is deselected, so both are checked.
    if (!current.isValid() || !selectionModel()->isSelected(current)) {
        return {};
    }
    return m_names->nameAt(current.row());
}

std::string QtFileList::selectedApplication() const {
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !selectionModel()->isSelected(current)) {
        return {};
    }
    return m_files.applicationFileAt(static_cast<std::size_t>(current.row()));
}

void QtFileList::fileSelected() {
    // Deselecting brings this signal too, with no file to report.
    if (!selectedFile().empty() && onClick) {
        onClick();
    }
}

}  // namespace toolkit::qt
