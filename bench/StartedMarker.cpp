// The program the launch figure starts. The first thing it does is note the moment it runs,
// on the clock the benchmark measures with, in started.ns in its current directory; the
// file is complete when it appears.
#include <chrono>
#include <cstdio>
#include <string>

int main() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const std::string nanoseconds =
        std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    std::FILE* file = std::fopen("started.part", "w");
    if (file == nullptr) {
        return 1;
    }
    const bool written = std::fputs(nanoseconds.c_str(), file) >= 0;
    if (std::fclose(file) != 0 || !written) {
        return 1;
    }
    return std::rename("started.part", "started.ns") == 0 ? 0 : 1;
}
