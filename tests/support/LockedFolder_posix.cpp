/*
 * Locks the folder by leaving its owner only the right to enter, and holds WithoutFileOverride for
 * as long as the lock lasts.
 */
#include "tests/support/LockedFolder.h"

#include "tests/support/WithoutFileOverride.h"

namespace support {

class LockedFolder::AsUser {
    const WithoutFileOverride m_withoutOverride;
};

LockedFolder::LockedFolder(std::filesystem::path folder) : m_folder(std::move(folder)) {
    std::filesystem::permissions(m_folder, std::filesystem::perms::owner_exec);
    m_asUser = std::make_unique<AsUser>();
}

LockedFolder::~LockedFolder() {
    // Ends the override's absence first, so the permissions are restored with the process's usual
    // rights.
    m_asUser.reset();
    std::error_code ignored;  // a folder the test removed needs no unlocking
    std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all, ignored);
}

bool LockedFolder::possible() { return true; }

}  // namespace support
