/*
 * Leaves the folder untouched and answers false from possible(), so tests can ask first.
 */
#include "tests/support/LockedFolder.h"

namespace support {

class LockedFolder::AsUser {};

LockedFolder::LockedFolder(std::filesystem::path folder) : m_folder(std::move(folder)) {}

LockedFolder::~LockedFolder() = default;

bool LockedFolder::possible() { return false; }

}  // namespace support
