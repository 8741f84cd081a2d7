#pragma once

#include <array>
#include <string_view>

#include "store/SlotNumber.h"
#include "toolkit/Font.h"
#include "toolkit/TwipRect.h"
#include "toolkit/WindowDesign.h"

namespace editing {

// How one of the edit dialogs looks for each slot: every slot has a form of its own designer
// name, and the slots' forms share the rest of the design.
struct SlotForm {
    // The dialogs' text.
    static constexpr toolkit::Font bold12{.points = 12, .weight = toolkit::FontWeight::Bold};
    static constexpr toolkit::Font regular12{.points = 12, .weight = toolkit::FontWeight::Regular};

    std::array<std::string_view, store::SlotNumber::count> names;
    std::string_view caption;
    toolkit::TwipRect rect;
    toolkit::Border border = toolkit::Border::Sizable;
    toolkit::TaskbarPresence taskbar = toolkit::TaskbarPresence::Shown;

    constexpr toolkit::WindowDesign designFor(store::SlotNumber slot) const {
        return {
            .name = names[slot.index()],
            .caption = caption,
            .rect = rect,
            .border = border,
            .taskbar = taskbar,
        };
    }
};

}  // namespace editing
