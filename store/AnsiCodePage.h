#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/PathReading.h"
#include "store/RecordFileError.h"

namespace store {

// Converts between the program's UTF-8 texts and the bytes kept in the record file.
//
// Each system writes its own form: the system's ANSI code page on Windows, UTF-8, the
// desktop's own encoding, elsewhere. One file is often used from both systems, so reading
// takes either form: on Linux a field that is not valid UTF-8 was written on Windows and reads
// as Windows-1252; on Windows a field that is valid UTF-8 with at least one multi-byte
// sequence was written on Linux and reads as UTF-8, and any other field reads in the ANSI code
// page.
class AnsiCodePage {
public:
    // Fails with Unrepresentable when a character has no exact form in the code page;
    // it is never replaced by a stand-in such as "?".
    [[nodiscard]] static Result<std::string> fromUtf8(std::string_view text);
    // The text of a stored field, whichever system wrote it.
    [[nodiscard]] static std::string toUtf8(std::string_view bytes);
    // The ways a stored path may be meant, the likelier first; never none. On Linux a path is
    // its bytes, since file names there are bytes, and only its shown form is decoded. On
    // Windows a field that reads as UTF-8 may still be a path in the code page that happens to
    // form UTF-8, so that reading follows.
    [[nodiscard]] static std::vector<PathReading> pathReadings(std::string_view bytes);
};

}  // namespace store
