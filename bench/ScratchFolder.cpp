#include "bench/ScratchFolder.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <cstdlib>
#include <string>
#include <system_error>

namespace bench {

namespace fs = std::filesystem;

#ifdef _WIN32

// One benchmark runs at a time per process, so the process's number makes the name unique.
ScratchFolder::ScratchFolder()
    : m_path(fs::temp_directory_path() /
             (L"vornic-bench-" + std::to_wstring(GetCurrentProcessId()))) {
    fs::create_directories(m_path);
}

#else

ScratchFolder::ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "vornic-bench.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "cannot make " + pattern);
    }
    m_path = pattern;
}

#endif

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;  // what cannot be removed is left for the system's cleaning
    fs::remove_all(m_path, ignored);
}

}  // namespace bench
