#include "toolkit/CaptionFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using toolkit::CaptionFit;
using Size = CaptionFit::Size;

// The size a caption takes, given the sizes at which it fits: the designed one where it fits,
// else the largest pixel height below it down to 60 % of it, else the designed one again.
TEST(CaptionFitTest, ACaptionTakesTheLargestSizeAtWhichItFits) {
    constexpr int designedSize = 0;  // stands for the designed font in the table
    const struct {
        int designed;
        std::set<int> fitting;
        Size taken;
    } cases[] = {
        {16, {designedSize, 15, 14, 13}, std::nullopt},
        {16, {14, 13, 12}, 14},
        {16, {15, 13}, 15},          // lines break anew at each size
        {16, {10}, 10},              // 60 % of the designed size
        {16, {9, 8}, std::nullopt},  // too small to read: nothing is gained
        {16, {}, std::nullopt},
        {11, {7}, 7},  // 60 %, rounded up
        {11, {6}, std::nullopt},
        {1, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        const Size taken = CaptionFit::fittingSize(
            c.designed, [&](Size size) { return c.fitting.contains(size.value_or(designedSize)); });
        EXPECT_EQ(taken, c.taken) << "designed " << c.designed;
    }
}

// A face like the system's: its designed font is 10.5 pixels high, which it reports rounded
// as 11. Each character is as wide as it is at 10 pixels scaled to the size, an ellipsis
// counting as one character.
class ButtonCaptionTest : public testing::Test {
protected:
    static constexpr double designedPixels = 10.5;
    static constexpr int roomWidth = 53;
    static constexpr int roomHeight = 29;

    static double widthAtTen(char32_t character) {
        switch (character) {
            case U'W':
                return 10;
            case U'm':
                return 9;
            case U' ':
                return 3;
            case U'\u2026':
                return 10;
            default:
                return 5;
        }
    }

    static double pixelsOf(Size size) { return size ? *size : designedPixels; }

    static std::u32string characters(std::string_view text) {
        std::u32string decoded;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text.substr(i).starts_with(CaptionFit::ellipsis)) {
                decoded += U'\u2026';
                i += CaptionFit::ellipsis.size() - 1;
            } else {
                decoded += static_cast<char32_t>(text[i]);
            }
        }
        return decoded;
    }

    CaptionFit::Lines fit(std::string_view caption, int width = roomWidth,
                          int height = roomHeight) {
        const CaptionFit::Measure measure{
            [this] {
                ++m_designedHeightAsked;
                return 11;
            },
            [](std::string_view text, Size size) {
                double width = 0;
                for (const char32_t c : characters(text)) {
                    width += widthAtTen(c) * pixelsOf(size) / 10;
                }
                return static_cast<int>(std::ceil(width));
            },
            [](Size size) { return static_cast<int>(std::ceil(pixelsOf(size) * 1.2)); },
        };
        return CaptionFit::buttonCaption(caption, width, height, measure);
    }

    int m_designedHeightAsked = 0;
};

TEST_F(ButtonCaptionTest, ACaptionIsBrokenAndMadeSmallerUntilItFitsInTwoLines) {
    const struct {
        std::string_view caption;
        Size size;
        std::vector<std::string> lines;
    } cases[] = {
        // 52.5 pixels wide at its designed size, 55 at 11 pixels: the designed size holds.
        {"Calculator Pro", std::nullopt, {"Calculator", "Pro"}},
        {"  Notepad  ", std::nullopt, {"Notepad"}},
        {"Tax  Ret", std::nullopt, {"Tax  Ret"}},
        // A word stays whole at a smaller size rather than break.
        {"Calculators Pro", 9, {"Calculators", "Pro"}},
        // A name without a blank is made a little smaller to stay whole, else breaks where
        // the line is full.
        {"Calculators", 9, {"Calculators"}},
        {"ABCDEFGHIJKLMN", std::nullopt, {"ABCDEFGHIJ", "KLMN"}},
        {"mmmmmmmmmmmmmm", 8, {"mmmmmmm", "mmmmmmm"}},
        {"WWWWWWWWWWWWWW", 7, {"WWWWWWW", "WWWWWWW"}},
        // A word too wide at every size is broken where no size keeps it whole.
        {"W WWWWWWWWWWWW", 7, {"W WWWWWW", "WWWWWW"}},
        // Too wide even at the floor: as much as fits, then an ellipsis.
        {"WWWWWWWWWWWWWWW", 7, {"WWWWWWW", "WWWWWW\u2026"}},
        {"Internet Radio Station Deluxe", 7, {"Internet Radio", "Station Deluxe"}},
        {"Internet Radio Station Deluxe Pro", 7, {"Internet Radio", "Station Delux\u2026"}},
    };
    for (const auto& c : cases) {
        const CaptionFit::Lines fitted = fit(c.caption);
        EXPECT_EQ(fitted.size, c.size) << c.caption;
        EXPECT_EQ(fitted.lines, c.lines) << c.caption;
    }
}

// The designed font's size is all that a caption that fits, or has nothing to show, needs:
// the backend need load no other.
TEST_F(ButtonCaptionTest, OnlyACaptionThatDoesNotFitAsksForOtherSizes) {
    for (const std::string_view caption : {"", "                    ", "Calculator Pro", "OK"}) {
        fit(caption);
        EXPECT_EQ(m_designedHeightAsked, 0) << '"' << caption << '"';
    }
    EXPECT_TRUE(fit("                    ").lines.empty());
    fit("mmmmmmmmmmmmmm");
    EXPECT_GT(m_designedHeightAsked, 0);
}

// The whole name leads the tooltip of a button that shows it shortened, and only there.
TEST_F(ButtonCaptionTest, AShortenedCaptionIsWholeInTheTooltip) {
    const CaptionFit::Lines shortened = fit("Internet Radio Station Deluxe Pro ");
    ASSERT_EQ(shortened.shown, CaptionFit::Shown::Shortened);
    EXPECT_EQ(CaptionFit::tooltip("Internet Radio Station Deluxe Pro ", shortened.shown,
                                  "/usr/bin/radio\nKey 2"),
              "Internet Radio Station Deluxe Pro\n/usr/bin/radio\nKey 2");
    EXPECT_EQ(CaptionFit::tooltip("Internet Radio Station Deluxe Pro", shortened.shown, ""),
              "Internet Radio Station Deluxe Pro");
    for (const std::string_view whole : {"Internet Radio", "WWWWWWWWWWWWWW", ""}) {
        EXPECT_EQ(fit(whole).shown, CaptionFit::Shown::Whole) << whole;
    }
    EXPECT_EQ(CaptionFit::tooltip("Internet Radio", CaptionFit::Shown::Whole, "/usr/bin/radio"),
              "/usr/bin/radio");
}

// The room's height decides how many lines there may be, two at most.
TEST_F(ButtonCaptionTest, TheRoomsHeightLimitsTheLines) {
    const struct {
        std::string_view caption;
        int height;
        Size size;
        std::vector<std::string> lines;
    } cases[] = {
        {"Calculator Pro", 13, 7, {"Calculator Pro"}},
        {"Calculator Pro", 100, std::nullopt, {"Calculator", "Pro"}},
        {"WWWWWWWWWWWWWW", 13, 7, {"WWWWWW\u2026"}},
    };
    for (const auto& c : cases) {
        const CaptionFit::Lines fitted = fit(c.caption, roomWidth, c.height);
        EXPECT_EQ(fitted.size, c.size) << c.caption << " in " << c.height;
        EXPECT_EQ(fitted.lines, c.lines) << c.caption << " in " << c.height;
    }
}

}  // namespace
