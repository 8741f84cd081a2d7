#pragma once

#include <functional>

namespace toolkit {

// How a caption keeps to the box that its control table gives it. The font's designed size
// is kept wherever the caption fits; where the face the system has is wider than the
// designer's, the caption takes the largest smaller size that fits, so that it stays
// readable in full without the control moving or growing. Below a share of the designed size
// the text would be too small to read: a caption that fits at no size down to there, such as
// a slot name longer than its button can show, keeps the designed size.
class CaptionFit {
public:
    static constexpr int smallestPercent = 75;
    // The room a command button keeps free on each side of its caption for its bevel.
    static constexpr int buttonMarginTwips = 30;

    // The pixel height of the font to use, from the designed height down; fits says whether
    // the caption fits at a height.
    static int fittingHeight(int designedHeight, const std::function<bool(int)>& fits);
};

}  // namespace toolkit
