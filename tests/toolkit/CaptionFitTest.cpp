#include "toolkit/CaptionFit.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using toolkit::CaptionFit;

// The size a caption takes, given the sizes at which it fits: the designed one where it fits,
// else the largest smaller one down to three quarters of it, else the designed one again.
TEST(CaptionFitTest, ACaptionTakesTheLargestSizeAtWhichItFits) {
    const struct {
        int designed;
        std::set<int> fitting;
        int taken;
    } cases[] = {
        {16, {16, 15, 14, 13, 12}, 16},
        {16, {14, 13, 12}, 14},
        {16, {15, 13}, 15},  // lines break anew at each size
        {16, {12}, 12},      // three quarters of the designed size
        {16, {11, 10}, 16},  // too small to read: nothing is gained
        {16, {}, 16},
        {11, {9}, 9},  // three quarters, rounded up
        {11, {8}, 11},
        {1, {}, 1},
    };
    for (const auto& c : cases) {
        const int taken = CaptionFit::fittingHeight(
            c.designed, [&](int height) { return c.fitting.contains(height); });
        EXPECT_EQ(taken, c.taken) << "designed " << c.designed;
    }
}

}  // namespace
