#include "store/AnsiCodePage.h"

#include "platform/Utf16.h"
#include "platform/Utf8.h"

namespace store {

using platform::Utf16;
using platform::Utf8;

namespace {

std::string inCodePage(std::string_view bytes) {
    return Utf16::toUtf8(Utf16::fromAnsiCodePage(bytes));
}

// Text in a code page almost never forms valid UTF-8 with a multi-byte sequence by chance: in
// Windows-1252 it takes a letter such as "Ã" followed by a symbol such as "©", which such
// text rarely holds. ASCII reads the same either way.
bool readsAsUtf8(std::string_view bytes) { return !Utf8::isAscii(bytes) && Utf8::isValid(bytes); }

}  // namespace

Result<std::string> AnsiCodePage::fromUtf8(std::string_view text) {
    const auto wide = Utf16::fromUtf8Exactly(text);
    const auto bytes = wide ? Utf16::toAnsiCodePageExactly(*wide) : std::nullopt;
    if (!bytes) {
        return std::unexpected(RecordFileError(RecordFileError::Kind::Unrepresentable));
    }
    return *bytes;
}

std::string AnsiCodePage::toUtf8(std::string_view bytes) {
    return readsAsUtf8(bytes) ? std::string(bytes) : inCodePage(bytes);
}

// The UTF-8 reading goes to the wide API as it is, so it serves even where the path holds
// characters the code page lacks.
std::vector<PathReading> AnsiCodePage::pathReadings(std::string_view bytes) {
    std::vector<PathReading> readings;
    if (readsAsUtf8(bytes)) {
        readings.push_back({.text = std::string(bytes), .shown = std::string(bytes)});
    }
    const std::string ansi = inCodePage(bytes);
    readings.push_back({.text = ansi, .shown = ansi});
    return readings;
}

}  // namespace store
