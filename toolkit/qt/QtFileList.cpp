#include "toolkit/qt/QtFileList.h"

#include <QDir>

#include "toolkit/DirectoryListing.h"
#include "toolkit/FilePattern.h"
#include "toolkit/qt/QtConversions.h"

namespace toolkit::qt {

namespace {

constexpr int nameRole = Qt::UserRole;

}  // namespace

QtFileList::QtFileList(QWidget* parent)
    : QListWidget(parent),
      m_folder(QtConversions::fromQString(QDir::currentPath())),
      m_pattern(FilePattern::everyFile) {
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] { selectionChanged(); });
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
    const QListWidgetItem* item = currentItem();
    if (item == nullptr || !item->isSelected()) {
        return {};
    }
    return item->data(nameRole).toByteArray().toStdString();
}

// A folder that cannot be listed shows an empty list, without a message.
void QtFileList::refresh() {
    const QSignalBlocker quiet(this);
    clear();
    const auto names = DirectoryListing::files(m_folder, FilePattern(m_pattern));
    if (!names) {
        return;
    }
    setUpdatesEnabled(false);
    for (const std::string& name : *names) {
        auto* item = new QListWidgetItem(QtConversions::toQString(name), this);
        item->setData(nameRole, QByteArray::fromStdString(name));
    }
    setUpdatesEnabled(true);
}

void QtFileList::selectionChanged() {
    if (!selectedFile().empty() && onClick) {
        onClick();
    }
}

}  // namespace toolkit::qt
