#pragma once

#include <string>
#include <string_view>

namespace toolkit {

// Converts between the program's UTF-8 texts and the UTF-16 that the Windows API takes.
// Bytes that are not UTF-8 become replacement characters; nothing else is lost.
class Utf16 {
public:
    static std::wstring fromUtf8(std::string_view text);
    static std::string toUtf8(std::wstring_view text);
};

}  // namespace toolkit
