#pragma once

#include <string_view>

namespace platform {

// What separates a folder from the names inside it on this system, and every character that
// does: Windows takes '/' as well, while elsewhere a backslash is an ordinary character of a
// file name. Each system's file gives them.
extern const char pathSeparator;
extern const std::string_view pathSeparators;

}  // namespace platform
