// Splits arbitrary stored texts as the bar starts them on Linux, and joins arbitrary argument
// vectors as the bar stores a desktop entry's command, and stops at the first broken
// invariant. The input is read twice: as the text to split, and as an argument vector (see
// WordsInput).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "launch/CommandLine.h"
#include "tests/fuzz/Invariant.h"
#include "tests/fuzz/WordsInput.h"

namespace {

using fuzz::Invariant;
using launch::CommandLine;
using launch::JoinError;
using Words = std::vector<std::string>;

bool holdsAny(const std::string& word, std::string_view characters) {
    return word.find_first_of(characters) != std::string::npos;
}

constexpr std::string_view unrepresentable("\"\0", 2);

// Quotes only group, so none is left in a word, and a word that split gave back is stored
// again as the same word.
void checkSplit(std::string_view line) {
    const Words words = CommandLine::split(line);
    for (const std::string& word : words) {
        Invariant::require(!holdsAny(word, "\""), "a split word holds a double quote", line);
    }
    if (words.empty() || words.front().empty() || line.contains('\0')) {
        return;
    }
    const auto joined = CommandLine::join(words);
    Invariant::require(joined.has_value(), "the words of a split text cannot be joined", line);
    Invariant::require(CommandLine::split(*joined) == words,
                       "a split text joined again splits differently", line);
}

// Join refuses exactly what it cannot carry, and split gives back everything else unchanged.
void checkJoin(const Words& words) {
    const auto joined = CommandLine::join(words);
    if (words.empty() || words.front().empty()) {
        Invariant::require(joined == std::unexpected(JoinError::NoProgram),
                           "a vector without a program is not refused as such");
        return;
    }
    bool carried = true;
    for (const std::string& word : words) {
        carried = carried && !holdsAny(word, unrepresentable);
    }
    if (!carried) {
        Invariant::require(joined == std::unexpected(JoinError::Unrepresentable),
                           "a word with a double quote or a NUL is not refused");
        return;
    }
    Invariant::require(joined.has_value(), "a vector that the line can carry is refused");
    Invariant::require(!joined->contains('\0'), "a joined line holds a NUL", *joined);
    Invariant::require(CommandLine::split(*joined) == words,
                       "a joined line does not split into its words", *joined);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(  // NOLINT(readability-identifier-naming)
    const std::uint8_t* data, std::size_t size) {
    checkSplit(std::string_view(reinterpret_cast<const char*>(data), size));
    checkJoin(fuzz::WordsInput::words(data, size));
    return 0;
}
