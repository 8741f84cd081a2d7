#pragma once

#include <sys/stat.h>

namespace platform {

// Whether users other than the bar's own may write a file or folder. The mode's group and
// other bits count, and an access ACL's named users and groups as far as its mask lets them;
// a group counts as other users unless it is the user's own (Accounts::isOwnGroup). Root,
// who may write anything anyway, does not count.
class WriteAccess {
public:
    // From the mode alone, for a file whose ACL is not at hand.
    static bool othersMayWriteByMode(const struct stat& status);
    // From the mode and the ACL of what descriptor has open, any kind of descriptor. An ACL
    // that cannot be read or is not understood counts as letting others write.
    static bool othersMayWrite(int descriptor, const struct stat& status);
};

}  // namespace platform
