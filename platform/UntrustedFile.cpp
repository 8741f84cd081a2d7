#include "platform/UntrustedFile.h"

#include <algorithm>

namespace platform {

// The room starts at the size the file was checked at, and one byte more, which is all that
// the files read here need: room for the limit at once would zero a large buffer for every
// small file. A file that grows while it is read gets more room, up to one byte past the
// limit, which tells that it is too large.
std::expected<std::string, UntrustedFileRefusal> UntrustedFile::readToEnd(
    std::size_t sizeNow, std::size_t maxBytes, const ReadSome& readSome) {
    std::string bytes(std::min(sizeNow, maxBytes) + 1, '\0');
    std::size_t length = 0;
    for (;;) {
        if (length == bytes.size()) {
            if (length > maxBytes) {
                break;
            }
            bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
        }
        const std::optional<std::size_t> got =
            readSome(bytes.data() + length, bytes.size() - length);
        if (!got) {
            return std::unexpected(UntrustedFileError::CannotRead);
        }
        if (*got == 0) {
            break;
        }
        length += *got;
    }
    if (length > maxBytes) {
        return std::unexpected(UntrustedFileError::TooLarge);
    }
    bytes.resize(length);
    return bytes;
}

}  // namespace platform
