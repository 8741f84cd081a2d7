#pragma once

#include <array>
#include <string_view>

namespace support {

// The slots of the record file in tests/store/linux-written-record-file.bin, which the Linux build
// wrote: its tests write these again and compare the bytes, and the Windows build's tests read the
// same file. Slot 6 was cleared. The text is UTF-8, the Linux build's encoding; slot 3's name
// holds characters that code page 1252 lacks, and slot 7's name and path some that it has.
struct LinuxWrittenSlots {
    static constexpr int clearedSlot = 6;

    static constexpr std::array<std::string_view, 8> names = {
        "Editor", "Terminal", "Почта", "Fourteen chars", "A name of 20 chars..", "", "Äöü ß", ""};
    static constexpr std::array<std::string_view, 8> paths = {"/usr/bin/editor",
                                                              "/usr/bin/x-terminal-emulator",
                                                              "/usr/bin/mail",
                                                              "/opt/tools/fourteen",
                                                              "/home/user/my tools/run me",
                                                              "",
                                                              "/usr/bin/ümlauts",
                                                              ""};

    // As either system shows them.
    static constexpr auto shownNames = names;
    static constexpr auto shownPaths = paths;
};

}  // namespace support
