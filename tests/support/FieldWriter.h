#pragma once

#include <filesystem>
#include <string_view>

namespace support {

// Runs the field-writer program that lies beside the test program, as another program that
// changes the record file while the bar runs, and waits for it to end.
class FieldWriter {
public:
    // True once the field is written.
    static bool write(const std::filesystem::path& file, int record, std::string_view text);
};

}  // namespace support
