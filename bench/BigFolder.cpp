#include "bench/BigFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <system_error>

namespace bench {

BigFolder::BigFolder(int files) : m_files(files) {
    std::filesystem::create_directory(programs());
    std::filesystem::create_directory(elsewhere());
    for (int i = 0; i < files; ++i) {
        const bool executable = i % executableEvery == 0;
        std::array<char, 32> name{};
        std::snprintf(name.data(), name.size(), executable ? "tool-%06d" : "data-%06d.txt", i);
        const std::filesystem::path file = programs() / name.data();
        const int fd =
            ::open(file.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, executable ? 0755 : 0644);
        if (fd < 0) {
            throw std::system_error(errno, std::generic_category(), "cannot make " + file.string());
        }
        ::close(fd);
    }
}

}  // namespace bench
