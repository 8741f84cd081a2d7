#pragma once

#include <filesystem>

namespace support {

// Windows shortcuts made through the shell's own link object, as Explorer makes them. The
// calling thread runs COM.
class SavedShortcut {
public:
    static void save(const std::filesystem::path& shortcut, const std::filesystem::path& target,
                     const wchar_t* arguments);
};

}  // namespace support
