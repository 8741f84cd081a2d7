#pragma once

#include <string>
#include <string_view>

namespace launch {

// What both systems ask of a dropped file before it can become a slot's program.
class DroppedFile {
public:
    static bool isRegularFile(const std::string& path);
    // The name a button gets at first: the file's name without its extension.
    static std::string buttonNameOf(const std::string& path);
    // Extensions are told without regard to case, as the file lists do.
    static bool hasExtension(const std::string& path, std::string_view wanted);
};

}  // namespace launch
