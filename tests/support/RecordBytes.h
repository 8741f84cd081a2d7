#pragma once

#include <string>
#include <string_view>

namespace support {

// Builds the bytes of record files for tests, independently of the store's own code.
class RecordBytes {
public:
    static constexpr std::size_t recordSize = 128;

    static constexpr std::size_t offset(int record) {
        return static_cast<std::size_t>(record - 1) * recordSize;
    }
    // A length-prefixed field: two bytes of length, low byte first, then the text.
    static std::string field(std::string_view text);
    // A file of the given number of records, every byte set to filler.
    static std::string filled(int records, char filler);
    // Puts bytes at the start of the record, extending the file with zero bytes as needed.
    static void put(std::string& file, int record, std::string_view bytes);
};

}  // namespace support
