#pragma once

#include <string>
#include <string_view>

namespace toolkit {

// How a system names its drives and folders, which is all that a folder list's navigation
// needs to know of it: drive letters with a current folder each on Windows, mount points
// elsewhere.
class DriveNaming {
public:
    virtual ~DriveNaming() = default;

    // Whether the text names a drive alone, which stands for that drive's current folder.
    virtual bool isDrive(std::string_view text) const = 0;
    // The drive that holds the path, as isDrive() accepts it.
    virtual std::string driveOf(std::string_view path) const = 0;
    virtual std::string rootOf(std::string_view drive) const = 0;
    // The folder a drive stands for before the list has shown any folder on it.
    virtual std::string firstFolderOf(std::string_view drive) const = 0;
    // The topmost folder the list shows above a path.
    virtual std::string topOf(std::string_view path) const = 0;
    // The path in the one form the lists use, or empty where the text cannot be a path.
    virtual std::string normalized(std::string_view path) const = 0;
};

}  // namespace toolkit
