#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace toolkit {

// The file list of a Windows drop, read from the bytes of its global memory block: a
// DROPFILES header, whose pFiles gives the offset of the names and whose fWide says whether
// they are UTF-16 or in the ANSI code page, then the names, each ended by a NUL, and one more
// NUL after the last. The block comes from whoever posted the drop, so nothing in it is
// believed: each offset and every name must lie inside the block.
class DropFileList {
public:
    static constexpr std::size_t headerSize = 20;  // sizeof(DROPFILES)

    // Nothing unless the block holds a whole list of at least one name.
    static std::optional<DropFileList> read(std::span<const std::byte> block);

    // The names as the block holds them: as UTF-16, or else as bytes in the ANSI code page.
    // One of the two is empty.
    const std::vector<std::u16string>& wideNames() const { return m_wideNames; }
    const std::vector<std::string>& ansiNames() const { return m_ansiNames; }

private:
    std::vector<std::u16string> m_wideNames;
    std::vector<std::string> m_ansiNames;
};

}  // namespace toolkit
