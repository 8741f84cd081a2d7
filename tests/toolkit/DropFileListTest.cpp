#include "toolkit/DropFileList.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using toolkit::DropFileList;
using namespace std::string_view_literals;

// A block as a sender may make it: the header's pFiles and fWide, then whatever follows.
std::vector<std::byte> block(std::uint32_t namesAt, std::uint32_t wide,
                             const std::vector<int>& rest) {
    std::vector<std::byte> bytes(DropFileList::headerSize);
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[i] = static_cast<std::byte>(namesAt >> (8 * i));
        bytes[16 + i] = static_cast<std::byte>(wide >> (8 * i));
    }
    for (const int value : rest) {
        bytes.push_back(static_cast<std::byte>(value));
    }
    return bytes;
}

// The UTF-16LE bytes of the units.
std::vector<int> wideBytes(std::u16string_view units) {
    std::vector<int> bytes;
    for (const char16_t unit : units) {
        bytes.push_back(unit & 0xFF);
        bytes.push_back(unit >> 8);
    }
    return bytes;
}

std::vector<int> ansiBytes(std::string_view text) { return {text.begin(), text.end()}; }

// Both forms of a well-made list, and a list that a sender placed further on, are read name
// by name; the code units come through as they are, for the caller to convert.
TEST(DropFileListTest, AWholeListGivesItsNamesInEitherForm) {
    const auto wide = DropFileList::read(block(20, 1, wideBytes(u"C:\\a b.txt\0D:\\\u0416\0\0"sv)));
    ASSERT_TRUE(wide.has_value());
    EXPECT_EQ(wide->wideNames(), (std::vector<std::u16string>{u"C:\\a b.txt", u"D:\\\u0416"}));
    EXPECT_TRUE(wide->ansiNames().empty());

    const auto ansi = DropFileList::read(block(20, 0, ansiBytes("C:\\caf\xe9.txt\0D:\\b\0\0"sv)));
    ASSERT_TRUE(ansi.has_value());
    EXPECT_EQ(ansi->ansiNames(), (std::vector<std::string>{"C:\\caf\xe9.txt", "D:\\b"}));
    EXPECT_TRUE(ansi->wideNames().empty());

    // Names further on, after padding, and any true fWide; what follows the list is not read.
    std::vector<int> padded = {7, 7, 7, 7};
    for (const int byte : wideBytes(u"C:\\x\0\0junk"sv)) {
        padded.push_back(byte);
    }
    const auto later = DropFileList::read(block(24, 2, padded));
    ASSERT_TRUE(later.has_value());
    EXPECT_EQ(later->wideNames(), std::vector<std::u16string>{u"C:\\x"});
}

// Whatever does not lie whole inside the block is no list at all: offsets that point into the
// header or past the end, names or lists that run off the end, half a UTF-16 unit, and a list
// without a name, which a sender never means.
TEST(DropFileListTest, ABlockThatIsNoWholeListGivesNothing) {
    const struct {
        const char* what;
        std::vector<std::byte> bytes;
    } cases[] = {
        {"empty", {}},
        {"shorter than the header", std::vector<std::byte>(DropFileList::headerSize - 1)},
        {"header alone", block(20, 1, {})},
        {"names inside the header", block(0, 0, ansiBytes("C:\\a\0\0"sv))},
        {"names just inside the header", block(19, 0, ansiBytes("C:\\a\0\0"sv))},
        {"names past the block", block(1000, 1, wideBytes(u"C:\\a\0\0"sv))},
        {"names at the very end", block(26, 0, ansiBytes("C:\\a\0\0"sv))},
        {"the largest offset", block(0xFFFFFFFF, 0, ansiBytes("C:\\a\0\0"sv))},
        {"an unended name", block(20, 0, ansiBytes("C:\\a"sv))},
        {"an unended list", block(20, 0, ansiBytes("C:\\a\0"sv))},
        {"an unended wide list", block(20, 1, wideBytes(u"C:\\a\0"sv))},
        {"half a unit at the end", block(20, 1,
                                         [] {
                                             auto bytes = wideBytes(u"C:\\a\0"sv);
                                             bytes.push_back(0);
                                             return bytes;
                                         }())},
        {"ANSI read as wide", block(20, 1, ansiBytes("C:\\a\0\0"sv))},
        {"no name", block(20, 0, {0, 0})},
        {"no wide name", block(20, 1, {0, 0})},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(DropFileList::read(c.bytes).has_value()) << c.what;
    }
}

}  // namespace
