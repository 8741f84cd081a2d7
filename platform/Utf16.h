#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Converts between the program's UTF-8 texts and the UTF-16 that the Windows API takes, and
// between UTF-16 and the system's ANSI code page.
class Utf16 {
public:
    // Bytes that are not UTF-8 become replacement characters; nothing else is lost.
    static std::wstring fromUtf8(std::string_view text);
    static std::string toUtf8(std::wstring_view text);
    // The same into a text that keeps its memory, replaced or appended to: a list of thousands
    // of names is converted without an allocation for each.
    static void fromUtf8(std::string_view text, std::wstring& into);
    static void appendUtf8(std::wstring_view text, std::string& to);

    // Nothing where the text is not valid UTF-8.
    static std::optional<std::wstring> fromUtf8Exactly(std::string_view text);
    static std::wstring fromAnsiCodePage(std::string_view bytes);
    // Nothing where a character has no exact form in the code page: no stand-in such as "?"
    // or a look-alike is ever put in its place.
    static std::optional<std::string> toAnsiCodePageExactly(std::wstring_view text);
};

}  // namespace platform
