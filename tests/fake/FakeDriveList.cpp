/*
 * Offers the Applications place and the toolkit's drives, and keeps the one picked last. The offer
 * is built anew at each call, so it follows the toolkit, which must outlive the list.
 */
#include "tests/fake/FakeDriveList.h"

#include <algorithm>
#include <stdexcept>

#include "tests/fake/FakeToolkit.h"
#include "toolkit/ApplicationsPlace.h"

namespace fake {

FakeDriveList::FakeDriveList(FakeWindow& window, const toolkit::ControlDesign& design,
                             const FakeToolkit& toolkit)
    : FakeControl(window, design),
      m_toolkit(toolkit),
      m_current(toolkit.driveOf(FakeToolkit::currentFolder())) {}

std::string FakeDriveList::currentDrive() const { return m_current; }

std::vector<std::string> FakeDriveList::drives() const {
    std::vector<std::string> offered{std::string(toolkit::ApplicationsPlace::name)};
    offered.insert(offered.end(), m_toolkit.drives().begin(), m_toolkit.drives().end());
    return offered;
}

void FakeDriveList::pick(std::string_view drive) {
    requireReachable();
    const std::vector<std::string> offered = drives();
    // A test cannot pick what a user would not see.
    if (std::ranges::find(offered, drive) == offered.end()) {
        throw std::logic_error("the drive list offers no drive " + std::string(drive));
    }
    // Set before onChange runs, so a handler that asks for currentDrive gets the new one.
    m_current = drive;
    if (onChange) {
        onChange();
    }
}

}  // namespace fake
