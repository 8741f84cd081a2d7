#pragma once

#include <string>
#include <string_view>

#include "store/RecordFileError.h"

namespace store {

// Converts between the program's UTF-8 texts and the bytes kept in the record file.
// On Windows the file holds the system's ANSI code page; elsewhere it holds UTF-8,
// the desktop's own encoding, so bytes pass through unchanged.
class AnsiCodePage {
public:
    // Fails with Unrepresentable when a character has no exact form in the code page;
    // it is never replaced by a stand-in such as "?".
    [[nodiscard]] static Result<std::string> fromUtf8(std::string_view text);
    [[nodiscard]] static std::string toUtf8(std::string_view bytes);
};

}  // namespace store
