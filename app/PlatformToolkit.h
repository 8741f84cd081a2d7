#pragma once

#include <memory>

namespace toolkit {
class WindowToolkit;
}

namespace app {

// The toolkit backend of the system the program is built for: Qt on Linux, Win32 on Windows.
class PlatformToolkit {
public:
    // argc and argv as main() got them; the toolkit keeps only the program's name.
    static std::unique_ptr<toolkit::WindowToolkit> create(int& argc, char** argv);
};

}  // namespace app
