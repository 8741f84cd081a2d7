// Reads arbitrary desktop entries as a dropped one is read, turns each accepted entry into the
// command line the bar stores, and stops at the first broken invariant.
//
// Input: when the first byte is odd, the rest is the whole entry; otherwise the rest follows
// "[Desktop Entry]\nType=Application\nExec=", so that most inputs reach the unquoting of Exec,
// and later lines can add other keys and groups.
#include <glib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "launch/CommandLine.h"
#include "launch/DesktopEntry.h"
#include "tests/fuzz/Invariant.h"

namespace {

using fuzz::Invariant;
using launch::CommandLine;
using launch::DesktopEntry;

constexpr std::string_view execPrefix = "[Desktop Entry]\nType=Application\nExec=";

void checkEntry(const DesktopEntry& entry, std::string_view text) {
    const auto& arguments = entry.arguments();
    Invariant::require(!arguments.empty() && !arguments.front().empty(),
                       "an accepted entry names no program", text);
    const std::string& program = arguments.front();
    Invariant::require(!program.contains('/') || program.starts_with('/'),
                       "an accepted entry names its program by a relative path", text);
    Invariant::require(g_utf8_validate(entry.name().data(),
                                       static_cast<gssize>(entry.name().size()), nullptr) != FALSE,
                       "an entry's name is not UTF-8", text);

    // What the bar stores splits back into the same program and arguments; only a double
    // quote, which the stored line has no escape for, keeps an entry from being stored.
    const auto stored = CommandLine::join(arguments);
    if (!stored) {
        bool quoted = false;
        for (const std::string& argument : arguments) {
            quoted = quoted || argument.contains('"');
        }
        Invariant::require(quoted, "an entry without double quotes cannot be stored", text);
        return;
    }
    Invariant::require(!stored->contains('\0'), "a stored command holds a NUL", *stored);
    Invariant::require(CommandLine::split(*stored) == arguments,
                       "a stored command splits into other words than the entry's", *stored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(  // NOLINT(readability-identifier-naming)
    const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string text =
        (data[0] & 1) != 0 ? std::string(rest) : std::string(execPrefix) + std::string(rest);
    const auto entry = DesktopEntry::fromText(text);
    if (entry) {
        checkEntry(*entry, text);
    }
    return 0;
}
