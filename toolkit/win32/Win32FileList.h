#pragma once

#include <string>
#include <vector>

#include "toolkit/FileList.h"
#include "toolkit/MatchingFiles.h"
#include "toolkit/win32/Win32Control.h"

namespace toolkit::win32 {

// The files of a folder that match the pattern, sorted without regard to case; hidden and
// system files are left out. Any change of the selection, by mouse or keyboard, is a click.
class Win32FileList final : public Win32Control, public FileList {
public:
    Win32FileList(HWND form, int id, const ControlDesign& design);

    void setPattern(std::string_view pattern) override;
    void setFolder(std::string_view folder) override;
    std::string folder() const override;
    std::string selectedFile() const override;
    std::string selectedApplication() const override;

    void commandReceived(WORD notification) override;

private:
    void refresh();

    MatchingFiles m_files;  // in the list's order
};

}  // namespace toolkit::win32
