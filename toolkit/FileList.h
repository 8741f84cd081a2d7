#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace toolkit {

// Lists the files of its folder that match its pattern. Changing either refreshes the list;
// a folder that cannot be listed shows an empty list.
class FileList {
public:
    virtual ~FileList() = default;

    // One or more wildcard patterns separated by ";"; by default every file matches.
    virtual void setPattern(std::string_view pattern) = 0;
    virtual void setFolder(std::string_view folder) = 0;
    virtual std::string folder() const = 0;
    // The selected file's name, without its folder; empty when none is selected.
    virtual std::string selectedFile() const = 0;
    // In the Applications place, the full path of the selected application's file, which lies
    // in no one folder; empty elsewhere and when none is selected.
    virtual std::string selectedApplication() const = 0;

    // The user selected a file.
    std::function<void()> onClick;
};

}  // namespace toolkit
