#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/fake/FakeControl.h"
#include "toolkit/FileList.h"
#include "toolkit/MatchingFiles.h"

namespace fake {

// The files of a folder that match a pattern, read from the real file system.
class FakeFileList final : public FakeControl, public toolkit::FileList {
public:
    FakeFileList(FakeWindow& window, const toolkit::ControlDesign& design);

    void setPattern(std::string_view pattern) override;
    void setFolder(std::string_view folder) override;
    std::string folder() const override;
    std::string selectedFile() const override;
    std::string selectedApplication() const override;

    // The names the list shows.
    const std::vector<std::string>& names() const { return m_files.names(); }
    // What each row tells screen readers besides its name: in the Applications place the
    // application's file, elsewhere nothing.
    std::vector<std::string> descriptions() const;
    // The user clicks the file of that name.
    void click(std::string_view name);
    // The same for the row, where two rows show one name.
    void clickRow(std::size_t row);

private:
    toolkit::MatchingFiles m_files;
    std::string m_selected;
    std::string m_selectedApplication;
};

}  // namespace fake
