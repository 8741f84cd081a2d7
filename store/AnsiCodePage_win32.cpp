#include "store/AnsiCodePage.h"

#include "platform/Utf16.h"

namespace store {

using platform::Utf16;

Result<std::string> AnsiCodePage::fromUtf8(std::string_view text) {
    const auto wide = Utf16::fromUtf8Exactly(text);
    const auto bytes = wide ? Utf16::toAnsiCodePageExactly(*wide) : std::nullopt;
    if (!bytes) {
        return std::unexpected(RecordFileError(RecordFileError::Kind::Unrepresentable));
    }
    return *bytes;
}

std::string AnsiCodePage::toUtf8(std::string_view bytes) {
    return Utf16::toUtf8(Utf16::fromAnsiCodePage(bytes));
}

}  // namespace store
