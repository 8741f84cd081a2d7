#pragma once

#include "toolkit/ProductIdentity.h"

namespace app {

// The program's own name and icon, for the toolkit that shows it.
class Product {
public:
    static toolkit::ProductIdentity identity();
};

}  // namespace app
