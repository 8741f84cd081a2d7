#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/fake/FakeControl.h"
#include "toolkit/DriveList.h"

namespace fake {

class FakeToolkit;

// Offers the toolkit's drives, and starts on the drive of the current folder.
class FakeDriveList final : public FakeControl, public toolkit::DriveList {
public:
    FakeDriveList(FakeWindow& window, const toolkit::ControlDesign& design,
                  const FakeToolkit& toolkit);

    std::string currentDrive() const override;

    // What the list offers: the Applications place first, then the drives by their roots.
    std::vector<std::string> drives() const;
    // The user picks one of them, even the one it shows already.
    void pick(std::string_view drive);

private:
    const FakeToolkit& m_toolkit;
    std::string m_current;
};

}  // namespace fake
