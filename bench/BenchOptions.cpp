/*
 * Reads the benchmark's arguments from left to right into a repetition count and a set of figures,
 * and throws at the first one it cannot use.
 */
#include "bench/BenchOptions.h"

#include <charconv>
#include <stdexcept>

namespace bench {

BenchOptions BenchOptions::parse(int argc, char** argv, std::string_view program) {
    BenchOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // As the last argument, --repetitions has no count to take and ends in the usage error.
        if (argument == "--repetitions" && i + 1 < argc) {
            const std::string_view count = argv[++i];
            int value = 0;
            const auto [end, error] = std::from_chars(count.begin(), count.end(), value);
            // The end check refuses "5x", where from_chars reads 5 and stops at the x.
            if (error != std::errc() || end != count.end() || value < 1) {
                throw std::invalid_argument("--repetitions needs a count of 1 or more");
            }
            options.m_repetitions = value;
        } else if (argument == "start-up" || argument == "launch" || argument == "memory" ||
                   argument == "applications") {
            // Naming a figure twice changes nothing, as the set keeps one.
            options.m_figures.emplace(argument);
        } else {
            throw std::invalid_argument(
                "usage: " + std::string(program) +
                " [--repetitions N] [start-up] [launch] [memory] [applications]");
        }
    }
    return options;
}

}  // namespace bench
