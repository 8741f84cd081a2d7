#pragma once

#include <optional>
#include <string_view>

#include "toolkit/Font.h"
#include "toolkit/TwipRect.h"

namespace toolkit {

enum class ControlKind {
    CommandButton,
    CheckBox,
    Label,
    Frame,  // an empty frame drawn as a horizontal rule
    TextBox,
    DriveList,
    FolderList,
    FileList,
};

enum class Alignment { Left, Centre };

enum class Visibility { Shown, Hidden };

// One row of a window's control table: the designer's name, the kind of control, where it
// stands in the client area, and what it shows at first.
struct ControlDesign {
    std::string_view name;
    ControlKind kind = ControlKind::CommandButton;
    TwipRect rect;
    std::string_view caption = {};
    std::optional<Font> font = std::nullopt;  // none: the toolkit's default font
    Alignment alignment = Alignment::Left;
    Visibility visibility = Visibility::Shown;
    // What a screen reader calls the control; empty: its caption.
    std::string_view accessibleName = {};
};

}  // namespace toolkit
