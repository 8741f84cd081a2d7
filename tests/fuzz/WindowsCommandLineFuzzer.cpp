// Joins arbitrary argument vectors into Windows command lines and splits each back with the
// model of CommandLineToArgvW, and stops at the first broken invariant. The input is an
// argument vector (see WordsInput).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "launch/WindowsCommandLine.h"
#include "tests/fuzz/Invariant.h"
#include "tests/fuzz/WordsInput.h"
#include "tests/support/WindowsArgv.h"

namespace {

using fuzz::Invariant;
using launch::JoinError;
using launch::WindowsCommandLine;
using support::WindowsArgv;
using Words = std::vector<std::string>;

constexpr std::string_view nul("\0", 1);

bool holdsNul(const std::string& word) { return word.find(nul) != std::string::npos; }

// Each argument on its own: the program reads back exactly what was quoted, and an argument
// that needs no quotes is left as it is.
void checkQuoting(const Words& words) {
    for (const std::string& argument : words) {
        if (holdsNul(argument)) {
            continue;
        }
        const std::string quoted = WindowsCommandLine::quoteArgument(argument);
        Invariant::require(WindowsArgv::split("p " + quoted) == Words{"p", argument},
                           "a quoted argument reads back differently", quoted);
        const bool plain =
            !argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos;
        Invariant::require(!plain || quoted == argument, "a plain argument was quoted", quoted);
    }
}

// Join refuses exactly what it cannot carry, and the program reads everything else back.
void checkJoin(const Words& words) {
    const auto joined = WindowsCommandLine::join(words);
    if (words.empty() || words.front().empty()) {
        Invariant::require(joined == std::unexpected(JoinError::NoProgram),
                           "a vector without a program is not refused as such");
        return;
    }
    bool carried = words.front().find('"') == std::string::npos;
    for (const std::string& word : words) {
        carried = carried && !holdsNul(word);
    }
    if (!carried) {
        Invariant::require(joined == std::unexpected(JoinError::Unrepresentable),
                           "a quote in the program or a NUL anywhere is not refused");
        return;
    }
    Invariant::require(joined.has_value(), "a vector that the line can carry is refused");
    Invariant::require(WindowsArgv::split(*joined) == words,
                       "a joined line does not read back as its words", *joined);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(  // NOLINT(readability-identifier-naming)
    const std::uint8_t* data, std::size_t size) {
    const Words words = fuzz::WordsInput::words(data, size);
    checkQuoting(words);
    checkJoin(words);
    return 0;
}
