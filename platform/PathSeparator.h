#pragma once

namespace platform {

// What separates a folder from the names inside it on this platform.
#ifdef _WIN32
inline constexpr char pathSeparator = '\\';
#else
inline constexpr char pathSeparator = '/';
#endif

}  // namespace platform
