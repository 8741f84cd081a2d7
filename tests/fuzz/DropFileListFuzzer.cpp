// Reads arbitrary bytes as the global memory block of a drop, as any program may post one to
// the bar, and stops at the first broken invariant. The input is read twice: as the block,
// and as names (see WordsInput) that are made into a block of each form and must be read back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tests/fuzz/Invariant.h"
#include "tests/fuzz/WordsInput.h"
#include "toolkit/DropFileList.h"

namespace {

using fuzz::Invariant;
using toolkit::DropFileList;

std::uint32_t fieldAt(std::span<const std::byte> block, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;) {
        value = (value << 8U) | std::to_integer<std::uint32_t>(block[offset + i]);
    }
    return value;
}

void putField(std::vector<std::byte>& block, std::size_t offset, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        block[offset + i] = static_cast<std::byte>(value >> (8 * i));
    }
}

// The bytes of the names as a list holds them, the empty name after the last included.
template <typename Unit>
std::vector<std::byte> listBytes(const std::vector<std::basic_string<Unit>>& names) {
    std::vector<std::byte> bytes;
    const auto put = [&bytes](Unit unit) {
        for (std::size_t i = 0; i < sizeof(Unit); ++i) {
            bytes.push_back(static_cast<std::byte>(static_cast<unsigned>(unit) >> (8 * i)));
        }
    };
    for (const auto& name : names) {
        for (const Unit unit : name) {
            put(unit);
        }
        put(Unit{});
    }
    put(Unit{});
    return bytes;
}

template <typename Unit>
bool holdsEmptyOrNul(const std::vector<std::basic_string<Unit>>& names) {
    for (const auto& name : names) {
        if (name.empty() || name.find(Unit{}) != std::basic_string<Unit>::npos) {
            return true;
        }
    }
    return false;
}

// What the reader gives is exactly what lies in the block at the header's offset, and no name
// is empty or holds a NUL, so that no argument "" or a cut path can come of it.
void checkRead(std::span<const std::byte> block) {
    const std::optional<DropFileList> list = DropFileList::read(block);
    if (!list) {
        return;
    }
    const bool wide = !list->wideNames().empty();
    Invariant::require(wide != !list->ansiNames().empty(), "a list gives both forms or neither");
    Invariant::require(!holdsEmptyOrNul(list->wideNames()) && !holdsEmptyOrNul(list->ansiNames()),
                       "a name is empty or holds a NUL");
    Invariant::require((fieldAt(block, 16) != 0) == wide, "the names are not in the block's form");
    const std::vector<std::byte> bytes =
        wide ? listBytes(list->wideNames()) : listBytes(list->ansiNames());
    const std::size_t offset = fieldAt(block, 0);
    Invariant::require(offset >= DropFileList::headerSize && offset + bytes.size() <= block.size(),
                       "the names do not lie inside the block after its header");
    Invariant::require(std::ranges::equal(bytes, block.subspan(offset, bytes.size())),
                       "the names are not the block's bytes");
}

template <typename Unit>
void checkRoundTrip(const std::vector<std::basic_string<Unit>>& names, std::uint32_t wide) {
    std::vector<std::byte> block(DropFileList::headerSize);
    putField(block, 0, DropFileList::headerSize);
    putField(block, 16, wide);
    const std::vector<std::byte> list = listBytes(names);
    block.insert(block.end(), list.begin(), list.end());
    const std::optional<DropFileList> read = DropFileList::read(block);
    Invariant::require(read.has_value(), "a well-made list is not read");
    if constexpr (sizeof(Unit) == 1) {
        Invariant::require(read->ansiNames() == names, "a list is read back otherwise");
    } else {
        Invariant::require(read->wideNames() == names, "a wide list is read back otherwise");
    }
}

// The input's words, as far as a list can hold them, in both forms.
void checkWellMade(const std::vector<std::string>& words) {
    std::vector<std::string> names;
    std::vector<std::u16string> wideNames;
    for (const std::string& word : words) {
        if (!word.empty() && !word.contains('\0')) {
            names.push_back(word);
            wideNames.emplace_back(word.begin(), word.end());
        }
    }
    if (names.empty()) {
        return;
    }
    checkRoundTrip(names, 0);
    checkRoundTrip(wideNames, 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(  // NOLINT(readability-identifier-naming)
    const std::uint8_t* data, std::size_t size) {
    checkRead(std::span(reinterpret_cast<const std::byte*>(data), size));
    checkWellMade(fuzz::WordsInput::words(data, size));
    return 0;
}
