#include "toolkit/DropFileList.h"

#include <cstdint>

namespace toolkit {

namespace {

constexpr std::size_t namesOffsetAt = 0;  // DROPFILES::pFiles
constexpr std::size_t wideFlagAt = 16;    // DROPFILES::fWide

// Windows stores the header's fields little-endian, whatever system reads them here.
std::uint32_t fieldAt(std::span<const std::byte> block, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;) {
        value = (value << 8U) | std::to_integer<std::uint32_t>(block[offset + i]);
    }
    return value;
}

// The code units of the names from the offset on, for unit = char (ANSI) or char16_t
// (UTF-16). Nothing where the list does not end, with an empty name, inside the block.
template <typename Unit>
std::optional<std::vector<std::basic_string<Unit>>> namesFrom(std::span<const std::byte> block,
                                                              std::size_t offset) {
    std::vector<std::basic_string<Unit>> names;
    std::basic_string<Unit> name;
    for (std::size_t at = offset; at + sizeof(Unit) <= block.size(); at += sizeof(Unit)) {
        auto unit = static_cast<Unit>(std::to_integer<unsigned>(block[at]));
        if constexpr (sizeof(Unit) == 2) {
            unit = static_cast<Unit>(unit | (std::to_integer<unsigned>(block[at + 1]) << 8U));
        }
        if (unit != Unit{}) {
            name.push_back(unit);
        } else if (name.empty()) {
            return names;  // the empty name after the last
        } else {
            names.push_back(std::move(name));
            name.clear();
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<DropFileList> DropFileList::read(std::span<const std::byte> block) {
    if (block.size() < headerSize) {
        return std::nullopt;
    }
    const std::uint32_t offset = fieldAt(block, namesOffsetAt);
    if (offset < headerSize || offset >= block.size()) {
        return std::nullopt;  // the names would overlap the header, or lie past the block
    }
    DropFileList list;
    if (fieldAt(block, wideFlagAt) != 0) {
        auto names = namesFrom<char16_t>(block, offset);
        if (!names) {
            return std::nullopt;
        }
        list.m_wideNames = std::move(*names);
    } else {
        auto names = namesFrom<char>(block, offset);
        if (!names) {
            return std::nullopt;
        }
        list.m_ansiNames = std::move(*names);
    }
    if (list.m_wideNames.empty() && list.m_ansiNames.empty()) {
        return std::nullopt;
    }
    return list;
}

}  // namespace toolkit
