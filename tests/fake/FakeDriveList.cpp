/*
 * Keeps the chosen drive itself but asks the toolkit for the drives on offer, so a pick is checked
 * against the toolkit's present list. A drive not in it throws and changes nothing.
 */
#include "tests/fake/FakeDriveList.h"

#include <algorithm>
#include <stdexcept>

#include "tests/fake/FakeToolkit.h"

namespace fake {

FakeDriveList::FakeDriveList(FakeWindow& window, const toolkit::ControlDesign& design,
                             const FakeToolkit& toolkit)
    : FakeControl(window, design),
      m_toolkit(toolkit),
      m_current(toolkit.driveOf(FakeToolkit::currentFolder())) {}

std::string FakeDriveList::currentDrive() const { return m_current; }

const std::vector<std::string>& FakeDriveList::drives() const { return m_toolkit.drives(); }

void FakeDriveList::pick(std::string_view drive) {
    requireReachable();
    if (std::ranges::find(drives(), drive) == drives().end()) {
        throw std::logic_error("the drive list offers no drive " + std::string(drive));
    }
    // Set before the handler runs, so that onChange reads the new drive from currentDrive.
    m_current = drive;
    if (onChange) {
        onChange();
    }
}

}  // namespace fake
