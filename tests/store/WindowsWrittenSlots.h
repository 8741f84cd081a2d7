#pragma once

#include <array>
#include <string_view>

namespace support {

// The slots of the record file in tests/store/windows-written-record-file.bin, which the Windows
// build wrote in code page 1252: its tests write these again and compare the bytes, and the Linux
// build's tests read the same file. Slot 6 was cleared.
//
// Slot 7 holds text in the code page whose bytes happen to form UTF-8: "Ã©" is C3 A9, the UTF-8
// of "é". Both systems read such a name as UTF-8; on Windows a path is tried that way first,
// then in the code page.
struct WindowsWrittenSlots {
    static constexpr int clearedSlot = 6;

    static constexpr std::array<std::string_view, 8> names = {
        "Café", "Notepad", "Größe – 5 €", "Fourteen chars", "Señor Ñandú", "", "Ã©", ""};
    static constexpr std::array<std::string_view, 8> paths = {
        "C:\\Programme\\Café\\café.exe",
        "C:\\WINDOWS\\notepad.exe",
        "C:\\Spiele\\Größe.exe",
        "C:\\Tools\\fourteen.bat",
        "\"C:\\Program Files\\Señor\\run.exe\" -x",
        "",
        "C:\\Ã©\\run.exe",
        ""};

    // As either system shows them, where no file decides for a path.
    static constexpr std::array<std::string_view, 8> shownNames = {
        "Café", "Notepad", "Größe – 5 €", "Fourteen chars", "Señor Ñandú", "", "é", ""};
    static constexpr std::array<std::string_view, 8> shownPaths = {
        paths[0], paths[1], paths[2], paths[3], paths[4], "", "C:\\é\\run.exe", ""};
};

}  // namespace support
