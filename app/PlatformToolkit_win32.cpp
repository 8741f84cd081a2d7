/*
 * Makes the Win32 toolkit with the program's name and icons; the caller owns it.
 */
#include "app/PlatformToolkit.h"

#include "app/Product.h"

#include "toolkit/win32/Win32Toolkit.h"

namespace app {

std::unique_ptr<toolkit::WindowToolkit> PlatformToolkit::create(int& argc, char** argv) {
    return std::make_unique<toolkit::win32::Win32Toolkit>(argc, argv, Product::identity());
}

}  // namespace app
