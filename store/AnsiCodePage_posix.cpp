#include "store/AnsiCodePage.h"

namespace store {

// Stored bytes are kept exactly, valid UTF-8 or not, so that a path launches byte for byte.
Result<std::string> AnsiCodePage::fromUtf8(std::string_view text) { return std::string(text); }

std::string AnsiCodePage::toUtf8(std::string_view bytes) { return std::string(bytes); }

}  // namespace store
