#pragma once

#include <string_view>

namespace toolkit {

// The place where a file list shows the installed applications by name instead of a folder's
// files. The drive list offers it first, and the folder and file lists take its name as their
// path; no folder list ever holds a relative path, so it is never taken for a folder.
class ApplicationsPlace {
public:
    static constexpr std::string_view name = "Applications";

    static bool is(std::string_view path) { return path == name; }
};

}  // namespace toolkit
