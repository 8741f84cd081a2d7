/*
 * Supplies the program's name and its icons, which are compiled in from XPM files.
 */
#include "app/Product.h"

#include <array>

namespace app {

namespace {

#include "resources/vornic-bar-16.xpm"
#include "resources/vornic-bar-32.xpm"

// Lives as long as the program, so an identity that merely points to it stays valid.
constexpr std::array<const char* const*, 2> icons = {vornic_bar_32, vornic_bar_16};

}  // namespace

toolkit::ProductIdentity Product::identity() { return {.name = "vornic-bar", .icons = icons}; }

}  // namespace app
