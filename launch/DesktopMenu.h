#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace launch {

// What the desktop's menu makes of a desktop entry, as GIO decides it: whether the menu shows
// it (Hidden, TryExec, NoDisplay, OnlyShowIn and NotShowIn) and with which name in the user's
// language.
//
// GIO is loaded the first time it is asked, not with the bar. Linked in, it and the
// libraries it needs are loaded and set up at every start, which made the window appear
// about 2 ms later; only the picker's list of applications needs it.
class DesktopMenu {
public:
    // The name under which the menu shows the entry of this text, or nothing where the menu
    // leaves it out, the text is no desktop entry, or GIO cannot be loaded.
    static std::optional<std::string> shownName(std::string_view entryText);
};

}  // namespace launch
