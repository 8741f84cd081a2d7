#pragma once

#include <filesystem>
#include <memory>

namespace support {

// A folder that may be entered but not listed, for the object's lifetime. Permission bits
// alone do not stop root, so the capabilities that override them are dropped meanwhile.
// Where the tests cannot lock a folder (Wine runs as root here), possible() says so and the
// object changes nothing.
class LockedFolder {
public:
    explicit LockedFolder(std::filesystem::path folder);
    ~LockedFolder();
    LockedFolder(const LockedFolder&) = delete;
    LockedFolder& operator=(const LockedFolder&) = delete;

    static bool possible();

private:
    class AsUser;
    std::filesystem::path m_folder;
    std::unique_ptr<AsUser> m_asUser;
};

}  // namespace support
