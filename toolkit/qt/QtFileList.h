#pragma once

#include <QListWidget>

#include <string>

#include "toolkit/FileList.h"

namespace toolkit::qt {

class QtFileList final : public QListWidget, public FileList {
public:
    explicit QtFileList(QWidget* parent);

    void setPattern(std::string_view pattern) override;
    std::string pattern() const override;
    void setFolder(std::string_view folder) override;
    std::string folder() const override;
    std::string selectedFile() const override;

private:
    void refresh();
    void selectionChanged();

    std::string m_folder;
    std::string m_pattern;
};

}  // namespace toolkit::qt
