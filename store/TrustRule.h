#pragma once

#include <sys/stat.h>

#include <optional>

#include "store/RecordFileError.h"

namespace store {

// Decides on Linux whether a record file may say what the bar runs and take its writes. The
// user who runs the bar must own the file, and no other user may write it, nor the folder it
// lies in unless that folder has the sticky bit, which keeps others from replacing the file.
// A folder that another user owns is open to that user whatever its mode. Root trusts only
// what root owns. A folder named in RecordFile::trustedFoldersVariable is shared on purpose, and
// what lies in it is trusted whoever owns it.
class TrustRule {
public:
    // folder is the status of the folder the file lies in, taken from its open descriptor.
    explicit TrustRule(const struct stat& folder);

    // Whether a link in the file's place may be followed.
    bool mayFollow(const struct stat& link) const;
    // Why a link that may not be followed is refused.
    static RecordFileError linkRefusal(const struct stat& link);
    // Why the opened file is not trusted, or nothing when it is.
    std::optional<RecordFileError> distrust(const struct stat& file) const;
    // Why a program file in the folder may not run as the user, or nothing when it may: as for
    // a record file, except that root's own programs serve too.
    std::optional<RecordFileError> distrustProgram(const struct stat& file) const;

private:
    bool m_sharedOnPurpose = false;
    bool m_folderOpenToOthers = false;
};

}  // namespace store
