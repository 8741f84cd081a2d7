#pragma once

#include <expected>
#include <string>
#include <system_error>

namespace launch {

// What a Windows shortcut starts, in UTF-8.
struct ShortcutTarget {
    std::string program;    // the target's full path
    std::string arguments;  // as the shortcut holds them: the tail of a Windows command line
};

// Reads Windows shortcuts (".lnk" files) through the shell's own link object. Windows only.
class ShortcutFile {
public:
    // The program and arguments of the shortcut at that path. Fails for a file that is no
    // shortcut, no regular file or larger than 1 MiB, and for a shortcut to something that is
    // not a file, such as a printer.
    static std::expected<ShortcutTarget, std::error_code> resolve(const std::string& lnkPath);
};

}  // namespace launch
