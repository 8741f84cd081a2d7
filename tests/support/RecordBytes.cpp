/*
 * Lays out record file content in memory as plain strings. Records count from 1, so put writes
 * record 3 at byte 256.
 */
#include "tests/support/RecordBytes.h"

namespace support {

std::string RecordBytes::field(std::string_view text) {
    std::string bytes;
    // A text of 300 bytes gets the length bytes 0x2C and 0x01; two bytes hold lengths up to 65535.
    bytes.push_back(static_cast<char>(text.size() & 0xFFu));
    bytes.push_back(static_cast<char>(text.size() >> 8));
    bytes.append(text);
    return bytes;
}

std::string RecordBytes::filled(int records, char filler) {
    std::string bytes(static_cast<std::size_t>(records) * recordSize, filler);
    return bytes;
}

void RecordBytes::put(std::string& file, int record, std::string_view bytes) {
    const std::size_t at = offset(record);
    if (file.size() < at + bytes.size()) {
        file.resize(at + bytes.size(), '\0');
    }
    file.replace(at, bytes.size(), bytes);
}

}  // namespace support
