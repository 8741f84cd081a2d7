#pragma once

#include <string>
#include <vector>

#include "toolkit/DriveList.h"
#include "toolkit/win32/Win32Control.h"

namespace toolkit::win32 {

// A drop-down list of the logical drives, read afresh each time it opens. It starts on the
// drive of the current folder; choosing another drive, by mouse or keyboard, is a change.
class Win32DriveList final : public Win32Control, public DriveList {
public:
    Win32DriveList(HWND form, int id, const ControlDesign& design);

    std::string currentDrive() const override;

    void commandReceived(WORD notification) override;

protected:
    void placeAt(int dpi, HFONT font) override;

private:
    void fill();
    void picked();

    std::vector<std::string> m_drives;  // the drives' names in the list's order
    std::string m_current;              // the drive the list last reported
};

}  // namespace toolkit::win32
