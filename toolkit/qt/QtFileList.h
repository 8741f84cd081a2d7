#pragma once

#include <QListView>

#include <string>

#include "toolkit/FileList.h"
#include "toolkit/MatchingFiles.h"

namespace toolkit::qt {

class QtFileListModel;

// A view over a model of the names, with uniform item sizes, so that a folder of many
// thousands of files fills and scrolls as quickly as a small one.
class QtFileList final : public QListView, public FileList {
public:
    explicit QtFileList(QWidget* parent);

    void setPattern(std::string_view pattern) override;
    void setFolder(std::string_view folder) override;
    std::string folder() const override;
    std::string selectedFile() const override;
    std::string selectedApplication() const override;

private:
    void fileSelected();

    // Before the model, which reads it.
    MatchingFiles m_files;
    QtFileListModel* m_names;  // owned by the view
};

}  // namespace toolkit::qt
