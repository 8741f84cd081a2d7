#pragma once

#include <string_view>

namespace toolkit {

enum class FontWeight { Regular, Bold };

// A font that a window asks for by name. Where the face is missing, the toolkit uses a
// metric-compatible sans serif instead.
struct Font {
    static constexpr std::string_view classicFamily = "MS Sans Serif";

    std::string_view family = classicFamily;
    int points = 8;
    FontWeight weight = FontWeight::Regular;
};

}  // namespace toolkit
