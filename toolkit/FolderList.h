#pragma once

#include <expected>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

namespace toolkit {

// Shows the folders around its path: the path's ancestors and its subfolders, the ancestors
// even when the path itself cannot be listed. A single click only selects a folder; a
// double click or Enter opens it.
class FolderList {
public:
    virtual ~FolderList() = default;

    virtual std::string path() const = 0;
    // Setting a drive makes that drive's current folder the path: the folder the list last
    // showed on that drive, its root at first and whenever that folder can no longer be
    // read. A folder that cannot be read leaves the list where it was and is reported.
    virtual std::expected<void, std::error_code> setPath(std::string_view path) = 0;

    // The path changed, whether the user opened a folder or code set it.
    std::function<void()> onChange;
};

}  // namespace toolkit
