/*
 * Creates the three folders, then fills two of them in one loop; names and modes depend only on
 * the index, so equal counts give equal listings.
 */
#include "bench/BigFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <system_error>

namespace bench {

namespace {

void makeFile(const std::filesystem::path& file, mode_t mode) {
    // The umask still applies: 0755 under a umask of 077 becomes 0700.
    const int fd = ::open(file.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, mode);
    if (fd < 0) {
        throw std::system_error(errno, std::generic_category(), "cannot make " + file.string());
    }
    ::close(fd);
}

}  // namespace

BigFolder::BigFolder(int files) : m_files(files) {
    for (const auto& folder : {programs(), allMatching(), elsewhere()}) {
        std::filesystem::create_directory(folder);
    }
    for (int i = 0; i < files; ++i) {
        // Index 0 counts too, so 25 files give executables 0, 10 and 20: three, as executables()
        // computes by rounding up.
        const bool executable = i % executableEvery == 0;
        std::array<char, 32> name{};
        std::snprintf(name.data(), name.size(), executable ? "tool-%06d" : "data-%06d.txt", i);
        makeFile(programs() / name.data(), executable ? 0755 : 0644);
        std::snprintf(name.data(), name.size(), executable ? "SETUP-%06d.BAT" : "game-%06d.exe", i);
        makeFile(allMatching() / name.data(), 0644);
    }
}

}  // namespace bench
