#include "launch/ProgramTrust.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "store/TrustRule.h"

namespace launch {

namespace {

namespace fs = std::filesystem;

// As many links as the kernel follows in one path.
constexpr int mostLinks = 40;
constexpr uid_t rootId = 0;

// A descriptor that closes itself.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
    ~Descriptor() {
        if (m_descriptor >= 0) {
            ::close(m_descriptor);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_descriptor; }

private:
    int m_descriptor;
};

std::optional<fs::path> linkTarget(const fs::path& link) {
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(link.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<std::size_t>(length) >= target.size()) {
        return std::nullopt;
    }
    target.resize(static_cast<std::size_t>(length));
    return target;
}

}  // namespace

// The links are followed hop by hop, each checked, to the file that is finally opened; that
// file and its folder are then judged on their descriptors.
std::optional<store::RecordFileError> ProgramTrust::distrust(const fs::path& program) {
    fs::path file = program;
    for (int hop = 0;; ++hop) {
        struct stat entry {};
        if (::lstat(file.c_str(), &entry) != 0 || hop > mostLinks) {
            return std::nullopt;  // the start fails on its own
        }
        if (!S_ISLNK(entry.st_mode)) {
            break;
        }
        if (entry.st_uid != ::geteuid() && entry.st_uid != rootId) {
            return store::TrustRule::linkRefusal(entry);
        }
        const auto target = linkTarget(file);
        if (!target) {
            return std::nullopt;
        }
        file = target->is_absolute() ? *target : file.parent_path() / *target;
    }
    const fs::path folderPath = file.has_parent_path() ? file.parent_path() : ".";
    const Descriptor folder(::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat folderStatus {};
    if (folder.get() < 0 || ::fstat(folder.get(), &folderStatus) != 0) {
        return std::nullopt;
    }
    const Descriptor opened(
        ::openat(folder.get(), file.filename().c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (opened.get() < 0 || ::fstat(opened.get(), &status) != 0) {
        return std::nullopt;
    }
    return store::TrustRule(folderStatus).distrustProgram(status);
}

}  // namespace launch
