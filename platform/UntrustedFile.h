#pragma once

#include <cstddef>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace platform {

// Why a file from outside the bar was not read.
enum class UntrustedFileError {
    CannotOpen,       // missing, or not to be opened
    NotARegularFile,  // a folder, a pipe, a device or the like
    TooLarge,         // more bytes than the caller takes
    ForeignOwner,     // on Linux, owned by another user than the bar's or root
    ForeignLink,      // on Linux, reached through a link of such a user
    OpenToOthers,     // on Linux, other users than the bar's and root may write it
    CannotRead,       // opened, but reading it failed
};

struct UntrustedFileRefusal {
    // A refusal that names no owner converts, so that a plain reason can be returned or
    // compared with.
    UntrustedFileRefusal(UntrustedFileError reason, std::string owner = {})
        : reason(reason), owner(std::move(owner)) {}
    bool operator==(const UntrustedFileRefusal&) const = default;

    UntrustedFileError reason;
    // The account that owns the file or the link, where the owner is the cause.
    std::string owner;
};

// Reads a file that someone else may have put in the bar's way, such as a dropped desktop entry
// or shortcut. The file is opened once and every check is made on what was opened, so it cannot
// be swapped for something else in between; opening never waits, even for a pipe. On Linux
// the file must belong to the bar's user or to root, no one else may write it, and every
// link on the way to it must be one of theirs too.
class UntrustedFile {
public:
    static std::expected<std::string, UntrustedFileRefusal> read(const std::string& path,
                                                                 std::size_t maxBytes);

private:
    // Reads what one system call gives into the room there is: the count read, 0 at the end,
    // or nothing where reading failed.
    using ReadSome = std::function<std::optional<std::size_t>(char* into, std::size_t room)>;

    // The rest of the opened file, which had sizeNow bytes when it was checked.
    static std::expected<std::string, UntrustedFileRefusal> readToEnd(std::size_t sizeNow,
                                                                      std::size_t maxBytes,
                                                                      const ReadSome& readSome);
};

}  // namespace platform
