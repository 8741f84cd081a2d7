#include "store/TrustRule.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "store/RecordFile.h"

namespace store {

namespace {

using Reason = RecordFileError::Reason;

constexpr uid_t rootId = 0;

// Calls lookup with a buffer that grows until the entry fits.
template <typename Entry, typename Lookup>
Entry* lookUp(Entry& entry, std::vector<char>& buffer, Lookup lookup) {
    constexpr std::size_t largestBuffer = 1 << 20;
    buffer.resize(1024);
    Entry* found = nullptr;
    while (lookup(&entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < largestBuffer) {
        buffer.resize(buffer.size() * 2);
    }
    return found;
}

std::string accountName(uid_t user) {
    passwd entry{};
    std::vector<char> buffer;
    const passwd* found =
        lookUp(entry, buffer, [user](auto... out) { return ::getpwuid_r(user, out...); });
    return found != nullptr ? std::string(found->pw_name) : "user " + std::to_string(user);
}

// A group that no account but the user's belongs to, such as the group of the user's own
// that most systems give each account, with only the user as member.
bool isOwnGroup(gid_t id) {
    group entry{};
    std::vector<char> buffer;
    const group* found =
        lookUp(entry, buffer, [id](auto... out) { return ::getgrgid_r(id, out...); });
    if (found == nullptr) {
        return false;
    }
    const std::string me = accountName(::geteuid());
    for (char** member = found->gr_mem; *member != nullptr; ++member) {
        if (me != *member) {
            return false;
        }
    }
    // Accounts whose primary group it is are members too, without being listed.
    bool onlyMine = true;
    ::setpwent();
    while (const passwd* account = ::getpwent()) {
        if (account->pw_gid == id && account->pw_uid != ::geteuid()) {
            onlyMine = false;
            break;
        }
    }
    ::endpwent();
    return onlyMine;
}

bool othersMayWrite(const struct stat& status) {
    return (status.st_mode & S_IWOTH) != 0 ||
           ((status.st_mode & S_IWGRP) != 0 && !isOwnGroup(status.st_gid));
}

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
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string name = folders.substr(start, end - start);
        struct stat named {};
        if (name.starts_with('/') && ::stat(name.c_str(), &named) == 0 &&
            named.st_dev == folder.st_dev && named.st_ino == folder.st_ino) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

}  // namespace

TrustRule::TrustRule(const struct stat& folder) : m_sharedOnPurpose(isNamedAsShared(folder)) {
    // The owner of a folder may always remove what lies in it, the sticky bit notwithstanding.
    const bool ownedByOther = folder.st_uid != ::geteuid() && folder.st_uid != rootId;
    const bool sticky = (folder.st_mode & S_ISVTX) != 0;
    m_folderOpenToOthers = ownedByOther || (!sticky && othersMayWrite(folder));
}

bool TrustRule::mayFollow(const struct stat& link) const {
    return m_sharedOnPurpose || link.st_uid == ::geteuid();
}

RecordFileError TrustRule::linkRefusal(const struct stat& link) {
    return RecordFileError::untrusted(Reason::LinkOwnedByOther, accountName(link.st_uid));
}

std::optional<RecordFileError> TrustRule::distrust(const struct stat& file) const {
    if (m_sharedOnPurpose) {
        return std::nullopt;
    }
    if (file.st_uid != ::geteuid()) {
        return RecordFileError::untrusted(Reason::OwnedByOther, accountName(file.st_uid));
    }
    if (m_folderOpenToOthers || othersMayWrite(file)) {
        return RecordFileError::untrusted(Reason::OpenToOthers, accountName(file.st_uid));
    }
    return std::nullopt;
}

}  // namespace store
