#pragma once

#include <sys/types.h>

#include <expected>
#include <string>
#include <string_view>

#include "platform/Descriptor.h"

namespace platform {

// Follows a name to the entry it finally means, one symbolic link at a time, as the kernel
// would but with each link's owner in view: only a link of the bar's user or of root is
// followed, wherever it lies in the path, folders included. No name that another user's link
// leads to is ever reached, and the folder at the end is held open, so that every check and
// the final open meet that very folder, whatever is renamed meanwhile.
class LinkChain {
public:
    // The kernel's own limit on the links of one path.
    static constexpr int longest = 40;

    struct End {
        Descriptor folder;  // opened with O_PATH, or for reading
        std::string name;   // in that folder; no link, or missing
        bool throughLink = false;
    };

    struct Refusal {
        int error = 0;  // errno, such as ENOENT for a missing folder or ELOOP for a chain too long
        bool foreignLink = false;
        uid_t linkOwner = 0;  // of the link that may not be followed
    };

    // path is taken relative to the folder open on folder (or AT_FDCWD), unless it is absolute.
    static std::expected<End, Refusal> follow(int folder, std::string_view path);
};

}  // namespace platform
