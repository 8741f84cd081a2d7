/*
 * Makes the Qt toolkit with the program's name and icons; the caller owns it.
 */
#include "app/PlatformToolkit.h"

#include "app/Product.h"
#include "toolkit/qt/QtToolkit.h"

namespace app {

std::unique_ptr<toolkit::WindowToolkit> PlatformToolkit::create(int& argc, char** argv) {
    return std::make_unique<toolkit::qt::QtToolkit>(argc, argv, Product::identity());
}

}  // namespace app
