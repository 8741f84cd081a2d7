/*
 * Resolves a path name by name, keeping the folder reached so far open and a queue of the names
 * still to walk. Each name is looked up relative to that open folder, so the kernel never resolves
 * a whole path by itself. A folder replaces the open one, a link puts its target's names at the
 * head of the queue, and the last name that is no link, or is missing, ends the walk. Ordinary
 * errors travel as errno values in a Refusal, while a link of another owner sets foreignLink
 * instead.
 */
#include "platform/LinkChain.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <climits>

#include <cerrno>
#include <deque>

#include "platform/Accounts.h"

namespace platform {

namespace {

using Refusal = LinkChain::Refusal;

std::unexpected<Refusal> failure(int error) { return std::unexpected(Refusal{.error = error}); }

// O_PATH needs no read permission on the folder itself, so folders that may only be passed through
// still open. O_NOFOLLOW makes a link fail here, which is how run() comes to look at it.
int openFolder(int folder, const char* name, int access = O_PATH) {
    int descriptor = -1;
    do {
        descriptor = ::openat(folder, name, access | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

// The folder that the last name lies in is opened for reading where it may be read, so that
// its ACL can be read from the descriptor itself.
int openLastFolder(int folder, const char* name) {
    const int readable = openFolder(folder, name, O_RDONLY);
    // Only EACCES falls back to O_PATH; other errors go to the caller through errno.
    return readable >= 0 || errno != EACCES ? readable : openFolder(folder, name);
}

// Puts the path's names in front of those still to be walked.
void pushFront(std::deque<std::string>& names, std::string_view path) {
    // Collected apart first, so that the path's own order survives the insertion at the front.
    // Empty pieces are dropped: "a//b/" gives just "a" and "b".
    std::deque<std::string> mine;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (end > start) {
            mine.emplace_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    names.insert(names.begin(), mine.begin(), mine.end());
}

std::expected<std::string, Refusal> linkTarget(int folder, const std::string& name) {
    std::string target(PATH_MAX + 1, '\0');
    const ssize_t length = ::readlinkat(folder, name.c_str(), target.data(), target.size());
    if (length < 0) {
        return failure(errno);
    }
    // A completely filled buffer may hold a cut-off target, since readlinkat does not report
    // truncation, so it is refused rather than followed.
    if (static_cast<std::size_t>(length) == target.size()) {
        return failure(ENAMETOOLONG);
    }
    target.resize(static_cast<std::size_t>(length));
    return target;
}

// Where the walk stands: the folder reached so far and the names still to walk from it.
class Walk {
public:
    // An absolute path ignores start. Otherwise the caller's descriptor is duplicated, so the walk
    // can replace its own folder and leave the caller's open.
    Walk(int start, std::string_view path)
        : m_folder(path.starts_with('/') ? openFolder(AT_FDCWD, "/")
                   : start == AT_FDCWD   ? openFolder(AT_FDCWD, ".")
                                         : ::fcntl(start, F_DUPFD_CLOEXEC, 0)) {
        pushFront(m_names, path);
    }

    std::expected<LinkChain::End, Refusal> run() {
        if (!m_folder.isOpen()) {
            return failure(errno);
        }
        while (!m_names.empty()) {
            const std::string name = std::move(m_names.front());
            // The name leaves the queue before a link's target enters it, so the target takes its
            // place: with "b" linking to "x/y", "b/c" becomes x, y, c.
            m_names.pop_front();
            const bool last = m_names.empty();
            if (name == ".") {
                if (last) {
                    return failure(EISDIR);
                }
                continue;
            }
            // A folder on the way opens at once, since O_NOFOLLOW opens no link as a folder;
            // only what will not open so needs a look.
            if (!last) {
                // One name left means this folder holds the last one: in "a/b/c", a is opened with
                // O_PATH and b for reading if possible.
                Descriptor next(m_names.size() == 1 ? openLastFolder(m_folder.get(), name.c_str())
                                                    : openFolder(m_folder.get(), name.c_str()));
                if (next.isOpen()) {
                    m_folder = std::move(next);
                    continue;
                }
                // These two errors can mean a link, so the entry is examined below; others end the
                // walk.
                if (errno != ENOTDIR && errno != ELOOP) {
                    return failure(errno);
                }
            }
            struct stat entry {};
            if (::fstatat(m_folder.get(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
                // Only the last name may be missing, so that a caller can still learn where it
                // would lie.
                if (last && errno == ENOENT) {
                    return LinkChain::End{std::move(m_folder), name, m_throughLink};
                }
                return failure(errno);
            }
            if (S_ISLNK(entry.st_mode)) {
                if (const auto followed = followLink(name, entry); !followed) {
                    return std::unexpected(followed.error());
                }
                continue;
            }
            if (last) {
                return LinkChain::End{std::move(m_folder), name, m_throughLink};
            }
            // No link was found at the look, so a second open either gets a folder that has
            // appeared since or supplies the error to report.
            Descriptor next(openFolder(m_folder.get(), name.c_str()));
            if (!next.isOpen()) {
                return failure(errno);
            }
            m_folder = std::move(next);
        }
        return failure(EISDIR);  // a path that ends in a folder names no file
    }

private:
    std::expected<void, Refusal> followLink(const std::string& name, const struct stat& link) {
        // The owner is checked before the target is read or any name from it is queued.
        if (!Accounts::isTrustedOwner(link.st_uid)) {
            return std::unexpected(Refusal{.foreignLink = true, .linkOwner = link.st_uid});
        }
        // The count covers the whole walk, nested links included: the 40th link is followed and
        // the 41st gives ELOOP, which also ends loops.
        if (++m_links > LinkChain::longest) {
            return failure(ELOOP);
        }
        const auto target = linkTarget(m_folder.get(), name);
        if (!target) {
            return std::unexpected(target.error());
        }
        // A relative target needs no change of folder, because m_folder is still the one that
        // holds the link.
        if (target->starts_with('/')) {
            m_folder = Descriptor(openFolder(AT_FDCWD, "/"));
            if (!m_folder.isOpen()) {
                return failure(errno);
            }
        }
        pushFront(m_names, *target);
        m_throughLink = true;
        return {};
    }

    Descriptor m_folder;
    std::deque<std::string> m_names;
    int m_links = 0;
    bool m_throughLink = false;
};

}  // namespace

std::expected<LinkChain::End, Refusal> LinkChain::follow(int folder, std::string_view path) {
    return Walk(folder, path).run();
}

}  // namespace platform
