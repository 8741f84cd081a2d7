#pragma once

#include <array>
#include <string_view>

namespace bench {

// The slots every whole-process figure starts from, on either system.
class BenchSlots {
public:
    static constexpr std::array<std::string_view, 8> names = {
        "Editor", "Terminal", "Mail", "Fourteen chars", "A name of 20 chars..",
        "Calc",   "Files",    "Notes"};

    // The bar finds its record file in the current folder: eight names, and slot 1 starts
    // firstProgram, given in UTF-8. Throws when the file cannot be written.
    static void writeRecordFile(std::string_view firstProgram);
};

}  // namespace bench
