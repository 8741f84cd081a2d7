#pragma once

#include <string>
#include <string_view>

namespace store {

// Windows-1252, the code page of Western Windows systems, in which a record file written there
// holds its text. It leaves five byte values undefined; those read as the C1 control
// characters of the same value, as Windows itself reads them, so every byte is one character
// and nothing is lost or replaced.
class Windows1252 {
public:
    static std::string toUtf8(std::string_view bytes);
};

}  // namespace store
