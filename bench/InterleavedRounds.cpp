/*
 * Calls each side once per round and gathers the values per side, keeping those from round zero
 * onwards.
 */
#include "bench/InterleavedRounds.h"

namespace bench {

std::vector<std::vector<double>> InterleavedRounds::measure(int rounds, int warmups,
                                                            const std::vector<Measurement>& sides) {
    std::vector<std::vector<double>> results(sides.size());
    for (int round = -warmups; round < rounds; ++round) {
        std::vector<double> values(sides.size());
        for (std::size_t step = 0; step < sides.size(); ++step) {
            // Adding warmups keeps the sum from going negative before the cast. With three sides,
            // the second round runs 1, 2, 0.
            const std::size_t side =
                (static_cast<std::size_t>(round + warmups) + step) % sides.size();
            values[side] = sides[side]();
        }
        if (round >= 0) {
            for (std::size_t side = 0; side < sides.size(); ++side) {
                results[side].push_back(values[side]);
            }
        }
    }
    return results;
}

}  // namespace bench
