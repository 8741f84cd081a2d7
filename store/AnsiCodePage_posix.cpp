#include "store/AnsiCodePage.h"

#include "platform/Utf8.h"
#include "store/Windows1252.h"

namespace store {

// What this system writes passes through as bytes, valid UTF-8 or not, so that a path
// launches byte for byte.
Result<std::string> AnsiCodePage::fromUtf8(std::string_view text) { return std::string(text); }

std::string AnsiCodePage::toUtf8(std::string_view bytes) {
    return platform::Utf8::isValid(bytes) ? std::string(bytes) : Windows1252::toUtf8(bytes);
}

std::vector<PathReading> AnsiCodePage::pathReadings(std::string_view bytes) {
    return {{.text = std::string(bytes), .shown = toUtf8(bytes)}};
}

}  // namespace store
