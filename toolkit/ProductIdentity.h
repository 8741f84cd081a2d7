#pragma once

#include <span>
#include <string_view>

namespace toolkit {

// Who the program is to the desktop, which the program gives its toolkit: the name that its
// desktop entry and its announced starts go by, and its icon as XPM pictures, each size one.
struct ProductIdentity {
    std::string_view name;
    std::span<const char* const* const> icons;
};

}  // namespace toolkit
