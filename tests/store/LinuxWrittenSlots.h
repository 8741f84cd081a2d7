#pragma once

#include <array>
#include <string_view>

namespace support {

// The slots of the record file in tests/store/linux-written-record-file.bin, which the Linux build
// wrote: its tests write these again and compare the bytes, and the Windows build's tests read the
// same file. Slot 6 was cleared; slot 7's name is UTF-8, the Linux build's encoding.
struct LinuxWrittenSlots {
    static constexpr int clearedSlot = 6;
    static constexpr int nonAsciiSlot = 7;

    static constexpr std::array<std::string_view, 8> names = {"Editor",
                                                              "Terminal",
                                                              "Mail",
                                                              "Fourteen chars",
                                                              "A name of 20 chars..",
                                                              "",
                                                              "\xc3\x84\xc3\xb6\xc3\xbc \xc3\x9f",
                                                              ""};
    static constexpr std::array<std::string_view, 8> paths = {"/usr/bin/editor",
                                                              "/usr/bin/x-terminal-emulator",
                                                              "/usr/bin/mail",
                                                              "/opt/tools/fourteen",
                                                              "/home/user/my tools/run me",
                                                              "",
                                                              "/usr/bin/umlauts",
                                                              ""};
};

}  // namespace support
