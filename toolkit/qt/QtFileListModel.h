#pragma once

#include <QAbstractListModel>

#include <string>
#include <vector>

namespace toolkit::qt {

// The names a file list shows, one row each, kept as the file system's bytes. A row's text
// is made only when the view asks for it, so that filling the list with a large folder
// costs little more than moving the names in.
class QtFileListModel final : public QAbstractListModel {
public:
    explicit QtFileListModel(QObject* parent);

    void setNames(std::vector<std::string> names);
    const std::string& nameAt(int row) const;

    int rowCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<std::string> m_names;
};

}  // namespace toolkit::qt
