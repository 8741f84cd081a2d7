#pragma once

#include <functional>
#include <string>

namespace toolkit {

// Lists the system's drives. Where there are no drive letters, a drive is a mounted file
// system that a user browses, named by its mount point.
class DriveList {
public:
    virtual ~DriveList() = default;

    // The current drive, as a text that a folder list accepts as a path.
    virtual std::string currentDrive() const = 0;

    // The user picked another drive.
    std::function<void()> onChange;
};

}  // namespace toolkit
