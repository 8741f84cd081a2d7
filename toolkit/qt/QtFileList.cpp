#include "toolkit/qt/QtFileList.h"

#include "platform/DirectoryListing.h"
#include "platform/FilePattern.h"
#include "toolkit/qt/QtConversions.h"
#include "toolkit/qt/QtDrives.h"
#include "toolkit/qt/QtFileListModel.h"

namespace toolkit::qt {

QtFileList::QtFileList(QWidget* parent)
    : QListView(parent),
      m_names(new QtFileListModel(this)),
      m_folder(QtDrives::currentFolder()),
      m_pattern(platform::FilePattern::everyFile) {
    setUniformItemSizes(true);
    setModel(m_names);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { selectionChanged(); });
    refresh();
}

void QtFileList::setPattern(std::string_view pattern) {
    if (pattern == m_pattern) {
        return;  // nothing to refresh, which spares a rescan of a large folder
    }
    m_pattern = pattern;
    refresh();
}

std::string QtFileList::pattern() const { return m_pattern; }

void QtFileList::setFolder(std::string_view folder) {
    m_folder = folder;
    refresh();
}

std::string QtFileList::folder() const { return m_folder; }

std::string QtFileList::selectedFile() const {
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !selectionModel()->isSelected(current)) {
        return {};
    }
    return m_names->nameAt(current.row());
}

// A folder that cannot be listed shows an empty list, without a message.
void QtFileList::refresh() {
    auto names = platform::DirectoryListing::files(m_folder, platform::FilePattern(m_pattern));
    m_names->setNames(names ? std::move(*names) : std::vector<std::string>());
}

void QtFileList::selectionChanged() {
    if (!selectedFile().empty() && onClick) {
        onClick();
    }
}

}  // namespace toolkit::qt
