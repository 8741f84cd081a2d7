#pragma once

#include <string_view>

namespace platform {

// What separates a folder from the names inside it on this platform, and every character
// that does: Windows takes '/' as well, while elsewhere a backslash is an ordinary character
// of a file name.
#ifdef _WIN32
inline constexpr char pathSeparator = '\\';
inline constexpr std::string_view pathSeparators = "\\/";
#else
inline constexpr char pathSeparator = '/';
inline constexpr std::string_view pathSeparators = "/";
#endif

}  // namespace platform
