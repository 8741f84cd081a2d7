#pragma once

#include <filesystem>
#include <optional>

#include "store/RecordFileError.h"

namespace launch {

// Whether a program file is one that no other user could have put in its place, so that
// starting it runs nobody else's code in the user's name.
//
// On Linux the record file's rule holds, except that root's own programs serve too: the file
// belongs to the user or to root and no other user may write it, its folder is one that no
// other user may write unless it is sticky, and no link on the way to it belongs to another
// user. A folder named in the trusted-folders variable is shared on purpose. On Windows the
// file's and its folder's access lists decide: no account but the user's and the system's own
// may write the file, or add or remove files in the folder.
class ProgramTrust {
public:
    // Why the program may not run, or nothing where it may, or where it cannot be examined,
    // which its start then reports.
    static std::optional<store::RecordFileError> distrust(const std::filesystem::path& program);
};

}  // namespace launch
