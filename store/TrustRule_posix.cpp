/*
 * Judges a file by its owner, by who else may write it or its folder, and by its count of hard
 * links. Building a rule reduces the folder's status to three flags, and each distrust overload
 * works out whether others may write the file, then hands over to the private one, which weighs
 * that against the flags. The static check does the whole run for a path: it follows the links,
 * opens what they lead to, builds the rule from the folder's descriptor and asks it. Working from
 * descriptors keeps the status and the ACL those of one and the same file.
 */
#include "store/TrustRule.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/Accounts.h"
#include "platform/Descriptor.h"
#include "platform/LinkChain.h"
#include "platform/WriteAccess.h"
#include "store/RecordFile.h"

namespace store {

namespace {

using platform::Accounts;
using Reason = RecordFileError::Reason;

// Only absolute names count: a relative one would name a different folder wherever the bar
// starts.
bool isNamedAsShared(const struct stat& folder) {
    const char* const list = std::getenv(std::string(RecordFile::trustedFoldersVariable).c_str());
    if (list == nullptr) {
        return false;
    }
    const std::string folders(list);
    std::size_t start = 0;
    while (start <= folders.size()) {
        // For the last name find gives npos, which min cuts to the size, so that end + 1 cannot
        // wrap to 0 and the loop ends. With "/a:/b", of size 5, the names span 0 to 2 and 3 to 5,
        // and start then becomes 6.
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string name = folders.substr(start, end - start);
        struct stat named {};
        // Device and inode are compared rather than text, so a folder matches under any spelling
        // or through a symbolic link. A name that is empty or can't be looked up is passed over.
        if (name.starts_with('/') && ::stat(name.c_str(), &named) == 0 &&
            named.st_dev == folder.st_dev && named.st_ino == folder.st_ino) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

RecordFileError failure(int code) {
    return RecordFileError(RecordFileError::Kind::CannotOpen,
                           std::error_code(code, std::system_category()));
}

}  // namespace

TrustRule::TrustRule(int folderDescriptor, const struct stat& folder)
    : m_sharedOnPurpose(isNamedAsShared(folder)) {
    // The owner of a folder may always remove what lies in it, the sticky bit notwithstanding.
    const bool ownedByOther = !Accounts::isTrustedOwner(folder.st_uid);
    const bool sticky = (folder.st_mode & S_ISVTX) != 0;
    const bool othersMayWrite =
        folderDescriptor >= 0 ? platform::WriteAccess::othersMayWrite(folderDescriptor, folder)
                              : platform::WriteAccess::othersMayWriteByMode(folder);
    m_folderWritableByOthers = ownedByOther || othersMayWrite;
    // The sticky bit lifts only this flag: a root-owned folder of mode 1777 is writable by others,
    // yet not open to them, so the hard link test still applies there.
    m_folderOpenToOthers = ownedByOther || (!sticky && othersMayWrite);
}

TrustRule::TrustRule(const struct stat& folder) : TrustRule(-1, folder) {}

bool TrustRule::mayFollow(const struct stat& link) const {
    return Accounts::isTrustedOwner(link.st_uid);
}

Result<void> TrustRule::check(const std::filesystem::path& path, Owners owners) {
    const auto end = platform::LinkChain::follow(AT_FDCWD, path.c_str());
    if (!end) {
        if (end.error().foreignLink) {
            return std::unexpected(linkRefusal(end.error().linkOwner));
        }
        return std::unexpected(failure(end.error().error));
    }
    // O_PATH needs no read permission on the file, and together with O_NOFOLLOW it opens a link
    // itself instead of failing, which is why the status is tested for a link below.
    const platform::Descriptor file(
        ::openat(end->folder.get(), end->name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    struct stat folder {};
    if (!file.isOpen() || ::fstat(file.get(), &status) != 0 ||
        ::fstat(end->folder.get(), &folder) != 0) {
        return std::unexpected(failure(errno));
    }
    if (S_ISLNK(status.st_mode)) {
        return std::unexpected(failure(ELOOP));  // a link put there since the chain was followed
    }
    if (auto distrust = TrustRule(end->folder.get(), folder).distrust(file.get(), status, owners)) {
        return std::unexpected(std::move(*distrust));
    }
    return {};
}

RecordFileError TrustRule::linkRefusal(uid_t linkOwner) {
    return RecordFileError::untrusted(Reason::LinkOwnedByOther, Accounts::name(linkOwner));
}

RecordFileError TrustRule::linkRefusal(const struct stat& link) { return linkRefusal(link.st_uid); }

std::optional<RecordFileError> TrustRule::distrust(int descriptor, const struct stat& file,
                                                   Owners owners) const {
    return distrust(file, owners, platform::WriteAccess::othersMayWrite(descriptor, file));
}

std::optional<RecordFileError> TrustRule::distrust(const struct stat& file) const {
    return distrust(file, Owners::User, platform::WriteAccess::othersMayWriteByMode(file));
}

std::optional<RecordFileError> TrustRule::distrust(const struct stat& file, Owners owners,
                                                   bool othersMayWriteFile) const {
    // This comes before the owner test, since a folder shared on purpose may hold files of other
    // users.
    if (m_sharedOnPurpose) {
        return std::nullopt;
    }
    const bool ownerTrusted = owners == Owners::UserOrRoot ? Accounts::isTrustedOwner(file.st_uid)
                                                           : file.st_uid == Accounts::user();
    const std::string& owner = Accounts::name(file.st_uid);
    if (!ownerTrusted) {
        return RecordFileError::untrusted(Reason::OwnedByOther, owner);
    }
    if (m_folderOpenToOthers || othersMayWriteFile) {
        return RecordFileError::untrusted(Reason::OpenToOthers, owner);
    }
    // As the kernel's protected_hardlinks would keep others from doing, where it is off.
    if (file.st_nlink > 1 && m_folderWritableByOthers) {
        return RecordFileError::untrusted(Reason::HardLinked, owner);
    }
    return std::nullopt;
}

}  // namespace store
