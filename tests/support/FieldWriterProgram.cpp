// Another program that changes a record file, as a second bar would:
//
//   field-writer FILE RECORD TEXT
//
// writes TEXT's bytes as a length-prefixed field at the start of record RECORD of FILE, and
// leaves every other byte as it was. The exit status is 0 once the field is written.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        return 2;
    }
    const std::string text = argv[3];
    const long record = std::strtol(argv[2], nullptr, 10);
    if (record < 1 || text.size() > 126) {
        return 2;
    }
    std::fstream file(argv[1], std::ios::in | std::ios::out | std::ios::binary);
    if (!file) {
        return 1;
    }
    const char length[2] = {static_cast<char>(text.size() & 0xff),
                            static_cast<char>(text.size() >> 8)};
    file.seekp((record - 1) * 128);
    file.write(length, 2);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.close();
    return file ? 0 : 1;
}
