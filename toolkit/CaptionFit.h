#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

// How a caption keeps to the box that its control table gives it. The font's designed size
// is kept wherever the caption fits; where the face the system has is wider than the
// designer's, the caption takes the largest smaller size that fits, so that it stays
// readable in full without the control moving or growing. Below a share of the designed size
// the text would be too small to read.
//
// A command button's caption is broken into its lines here, so that it looks the same on
// every backend, which only measures and draws them: at most two lines, broken at blanks,
// and inside a word only where a word is too wide for a line at every size down to the
// floor, as a long name without blanks is. A caption that fits at no size down to the floor is
// shown at the floor, ending in an ellipsis; the whole of it stays the button's tooltip and
// accessible name.
class CaptionFit {
public:
    static constexpr int smallestPercent = 60;
    // A button's name without blanks is made no smaller than this share to stay on one line;
    // below it, it is broken into two at a larger size.
    static constexpr int wholeWordPercent = 75;
    // The room a command button keeps free on each side of its caption for its bevel.
    static constexpr int buttonMarginTwips = 30;
    static constexpr int buttonLines = 2;
    static constexpr std::string_view ellipsis = "\u2026";

    // A size a caption is tried at: the designed font as it is, or a smaller pixel height.
    using Size = std::optional<int>;

    // For a caption that the system lays out itself: the size at which it fits, the designed
    // one first and then each pixel height below it down to the floor, since lines break
    // anew at each size; the designed one where none fits.
    static Size fittingSize(int designedHeight, const std::function<bool(Size)>& fits);

    // What a backend measures of a button's caption in the button's font. The designed
    // height is asked only where the caption does not fit at the designed size.
    struct Measure {
        std::function<int()> designedHeight;
        std::function<int(std::string_view text, Size size)> width;
        std::function<int(Size size)> lineHeight;
    };

    enum class Shown { Whole, Shortened };

    struct Lines {
        Size size;
        // What each line shows, without the blanks at its ends; none for a blank caption.
        std::vector<std::string> lines;
        // Shortened: the last line ends in an ellipsis in place of the rest.
        Shown shown = Shown::Whole;
    };

    // A button's caption (UTF-8) in a room of width by height pixels.
    static Lines buttonCaption(std::string_view caption, int width, int height,
                               const Measure& measure);
    // A button's tooltip: its description, led by the whole caption where the button shows
    // it shortened.
    static std::string tooltip(std::string_view caption, Shown shown, std::string description);
};

}  // namespace toolkit
