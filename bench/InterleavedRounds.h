#pragma once

#include <functional>
#include <vector>

namespace bench {

// Measures several sides round by round: one measurement of each side per round, the first
// warm-up rounds thrown away. The order of the sides turns with every round, so that no side
// always runs on a machine that another side has just warmed up.
class InterleavedRounds {
public:
    using Measurement = std::function<double()>;

    // One list of values per side, in the order of the sides.
    static std::vector<std::vector<double>> measure(int rounds, int warmups,
                                                    const std::vector<Measurement>& sides);
};

}  // namespace bench
