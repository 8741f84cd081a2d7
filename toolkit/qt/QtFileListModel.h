#pragma once

#include <QAbstractListModel>

#include <functional>
#include <string>

#include "toolkit/MatchingFiles.h"

namespace toolkit::qt {

// The names a file list shows, one row each, read from the list's files, which keep the file
// system's bytes. A row's text is made only when the view asks for it, so that filling the
// list with a large folder costs little more than reading the names. An application's row
// names its file in its tooltip and to screen readers.
class QtFileListModel final : public QAbstractListModel {
public:
    QtFileListModel(QObject* parent, const MatchingFiles& files);

    // Makes a change to the files, which the views then show afresh.
    void change(const std::function<void()>& change);
    const std::string& nameAt(int row) const;

    int rowCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const MatchingFiles& m_files;
};

}  // namespace toolkit::qt
