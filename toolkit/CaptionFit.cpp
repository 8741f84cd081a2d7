#include "toolkit/CaptionFit.h"

#include <algorithm>

namespace toolkit {

int CaptionFit::fittingHeight(int designedHeight, const std::function<bool(int)>& fits) {
    // Rounded up, so that the text never gets smaller than the share.
    const int smallest = std::max(1, (designedHeight * smallestPercent + 99) / 100);
    // Lines break anew at each size, so a caption that fits at one size need not fit at the
    // next smaller one: each size is tried, largest first.
    for (int height = designedHeight; height >= smallest; --height) {
        if (fits(height)) {
            return height;
        }
    }
    return designedHeight;
}

}  // namespace toolkit
