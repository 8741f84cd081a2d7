#pragma once

#include <cstddef>
#include <expected>
#include <string>

namespace platform {

// Why a file from outside the bar was not read.
enum class UntrustedFileError {
    CannotOpen,       // missing, or not to be opened
    NotARegularFile,  // a folder, a pipe, a device or the like
    TooLarge,         // more bytes than the caller takes
    ForeignOwner,     // on Linux, owned by another user than the bar's or root, or reached
                      // through such a user's link
    CannotRead,       // opened, but reading it failed
};

// Reads a file that someone else may have put in the bar's way, such as a dropped desktop entry
// or shortcut. The file is opened once and every check is made on what was opened, so it cannot
// be swapped for something else in between; opening never waits, even for a pipe.
class UntrustedFile {
public:
    static std::expected<std::string, UntrustedFileError> read(const std::string& path,
                                                               std::size_t maxBytes);
};

}  // namespace platform
