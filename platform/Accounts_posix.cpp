/*
 * Answers questions about users and groups from the system's account database, through two maps
 * that live as long as the process. A question goes to the database only when its id is not yet in
 * the map, and negative answers are kept as well. The check of a group builds on the user's
 * remembered name.
 */
#include "platform/Accounts.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <vector>

namespace platform {

namespace {

// Calls lookup with a buffer that grows until the entry fits.
template <typename Entry, typename Lookup>
Entry* lookUp(Entry& entry, std::vector<char>& buffer, Lookup lookup) {
    // The buffer doubles from 1024 bytes up to 1 << 20, where the loop ends even if the entry
    // still does not fit; found is then null, as for an unknown id. The entry's texts lie in the
    // buffer, so the caller owns both.
    constexpr std::size_t largestBuffer = 1 << 20;
    buffer.resize(1024);
    Entry* found = nullptr;
    while (lookup(&entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < largestBuffer) {
        buffer.resize(buffer.size() * 2);
    }
    return found;
}

std::string lookUpName(uid_t account) {
    passwd entry{};
    std::vector<char> buffer;
    const passwd* found =
        lookUp(entry, buffer, [account](auto... out) { return ::getpwuid_r(account, out...); });
    return found != nullptr ? std::string(found->pw_name) : "user " + std::to_string(account);
}

bool lookUpOwnGroup(gid_t id) {
    group entry{};
    std::vector<char> buffer;
    const group* found =
        lookUp(entry, buffer, [id](auto... out) { return ::getgrgid_r(id, out...); });
    if (found == nullptr) {
        return false;
    }
    const std::string& me = Accounts::name(Accounts::user());
    // An empty list passes, as is common for a user's own group.
    for (char** member = found->gr_mem; *member != nullptr; ++member) {
        if (me != *member) {
            return false;
        }
    }
    // Accounts whose primary group it is are members too, without being listed.
    bool onlyMine = true;
    ::setpwent();
    while (const passwd* account = ::getpwent()) {
        // Compared by id, so a second account name with the user's own id does not count as a
        // stranger.
        if (account->pw_gid == id && account->pw_uid != Accounts::user()) {
            onlyMine = false;
            break;
        }
    }
    ::endpwent();
    return onlyMine;
}

// The answers so far. The bar asks from its one thread only.
template <typename Key, typename Value, typename Lookup>
const Value& remembered(std::map<Key, Value>& answers, Key key, Lookup lookup) {
    // References into a std::map stay valid as entries are added, so callers may hold on to an
    // answer while others are looked up.
    auto known = answers.find(key);
    if (known == answers.end()) {
        known = answers.emplace(key, lookup(key)).first;
    }
    return known->second;
}

}  // namespace

uid_t Accounts::user() {
    static const uid_t id = ::geteuid();
    return id;
}

bool Accounts::isTrustedOwner(uid_t owner) { return owner == user() || owner == root; }

const std::string& Accounts::name(uid_t account) {
    static std::map<uid_t, std::string> names;
    return remembered(names, account, lookUpName);
}

bool Accounts::isOwnGroup(gid_t group) {
    static std::map<gid_t, bool> answers;
    return remembered(answers, group, lookUpOwnGroup);
}

}  // namespace platform
