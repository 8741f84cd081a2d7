#pragma once

namespace toolkit {

// A position and size in twips, 1/1440 inch; 15 twips make one device-independent pixel.
struct TwipRect {
    static constexpr int twipsPerPixel = 15;

    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(const TwipRect&, const TwipRect&) = default;
};

}  // namespace toolkit
