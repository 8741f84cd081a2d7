#pragma once

// The toolkit backend of the system the program is built for.
#ifdef _WIN32
#include "toolkit/win32/Win32Toolkit.h"
#else
#include "toolkit/qt/QtToolkit.h"
#endif

namespace app {

#ifdef _WIN32
using PlatformToolkit = toolkit::win32::Win32Toolkit;
#else
using PlatformToolkit = toolkit::qt::QtToolkit;
#endif

}  // namespace app
