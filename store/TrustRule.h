#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "store/RecordFileError.h"

namespace store {

// Decides on Linux whether a file may say what the bar runs, such as the record file, and
// take its writes. The user who runs the bar must own the file, and no other user may write
// it, by its mode or its ACL, nor the folder it lies in unless that folder has the sticky
// bit, which keeps others from replacing the file. A folder that another user owns is open to
// that user whatever its mode. A file with more than one name in a folder that others may
// write may be another user's hard link to one of the user's other files. Root trusts only
// what root owns. A folder named in RecordFile::trustedFoldersVariable is shared on purpose,
// and what lies in it is trusted whoever owns it and whoever may write it.
//
// The links that lead to the file are platform::LinkChain's to follow: every one of them must
// belong to the user or to root, in a shared folder too.
class TrustRule {
public:
    // Who may own a trusted file.
    enum class Owners { User, UserOrRoot };

    // folder is the status of the folder the file lies in, taken from its open descriptor.
    // The folder's ACL is read from the descriptor; without one, only its mode counts.
    TrustRule(int folderDescriptor, const struct stat& folder);
    explicit TrustRule(const struct stat& folder);

    // Whether a link in the file's place may be followed: one of the user's or root's.
    bool mayFollow(const struct stat& link) const;
    // Judges the file that path names as the record file is judged, through the same link
    // chain and folder rule, on descriptors of its own: nothing when it is trusted, otherwise
    // why not. For any file that decides what runs, such as a program.
    static Result<void> check(const std::filesystem::path& path, Owners owners);

    // Why a link that may not be followed is refused.
    static RecordFileError linkRefusal(uid_t linkOwner);
    static RecordFileError linkRefusal(const struct stat& link);
    // Why the file open on descriptor is not trusted, or nothing when it is. Its ACL counts.
    std::optional<RecordFileError> distrust(int descriptor, const struct stat& file,
                                            Owners owners = Owners::User) const;
    // The same from the file's mode alone.
    std::optional<RecordFileError> distrust(const struct stat& file) const;

private:
    std::optional<RecordFileError> distrust(const struct stat& file, Owners owners,
                                            bool othersMayWriteFile) const;

    bool m_sharedOnPurpose = false;
    bool m_folderOpenToOthers = false;      // others may replace what lies in it
    bool m_folderWritableByOthers = false;  // others may add names to it, sticky or not
};

}  // namespace store
