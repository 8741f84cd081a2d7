#include "bench/ScratchFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace bench {

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vornic-bench.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "cannot make " + pattern);
    }
    m_path = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;  // what cannot be removed is left for the system's cleaning
    std::filesystem::remove_all(m_path, ignored);
}

}  // namespace bench
