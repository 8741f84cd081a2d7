#pragma once

#include <string>
#include <string_view>

namespace launch {

// What both systems ask of a dropped file before it is passed on or becomes a slot's program.
class DroppedFile {
public:
    // Whether a dropped item is a real local file or folder, as a file manager drops one: a
    // full path that names an existing file or folder. Anything else (an empty item, a relative
    // path, an option, an address) could make the program read something else than a file.
    static bool isLocalFileOrFolder(const std::string& path);
    static bool isRegularFile(const std::string& path);
    // The name a button gets at first: the file's name without its extension.
    static std::string buttonNameOf(const std::string& path);
    // Extensions are told without regard to case, as the file lists do.
    static bool hasExtension(const std::string& path, std::string_view wanted);
};

}  // namespace launch
