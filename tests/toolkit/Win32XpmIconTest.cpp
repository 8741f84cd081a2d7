// The program's icon on Windows is made from the XPM pictures that the program gives its
// toolkit: the picture of the asked size, its colours, and "None" as the transparent part.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "toolkit/win32/Win32XpmIcon.h"

namespace {

using toolkit::win32::Win32XpmIcon;

// Two characters to a pixel, and a colour line with a key before its colour.
constexpr std::array<const char*, 6> wide = {"3 2 3 2",      "aa c None", "bb s edge c #FF0000",
                                             "cc c #00FF80", "aabbcc",    "ccaabb"};
constexpr std::array<const char*, 4> small = {"2 1 2 1", ". c #0000FF", "  c None", ". "};
constexpr std::array<const char* const*, 2> pictures = {wide.data(), small.data()};

struct IconPixels {
    int width = 0;
    std::vector<std::uint32_t> colours;  // 0xAARRGGBB, top row first
};

IconPixels pixelsOf(HICON icon) {
    ICONINFO info{};
    EXPECT_TRUE(GetIconInfo(icon, &info));
    BITMAP bitmap{};
    GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = bitmap.bmWidth;
    format.bmiHeader.biHeight = -bitmap.bmHeight;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    IconPixels pixels{bitmap.bmWidth,
                      std::vector<std::uint32_t>(static_cast<std::size_t>(bitmap.bmWidth) *
                                                 static_cast<std::size_t>(bitmap.bmHeight))};
    const HDC screen = GetDC(nullptr);
    GetDIBits(screen, info.hbmColor, 0, static_cast<UINT>(bitmap.bmHeight), pixels.colours.data(),
              &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return pixels;
}

TEST(Win32XpmIconTest, TakesThePictureOfTheSizeOrTheLargestWithItsColoursAndTransparency) {
    const struct {
        int size;
        int width;
        std::vector<std::uint32_t> colours;
    } cases[] = {
        {3, 3, {0, 0xFFFF0000, 0xFF00FF80, 0xFF00FF80, 0, 0xFFFF0000}},
        {2, 2, {0xFF0000FF, 0}},
        {16, 3, {0, 0xFFFF0000, 0xFF00FF80, 0xFF00FF80, 0, 0xFFFF0000}},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.size);
        const auto icon = Win32XpmIcon::create(pictures, expected.size);
        ASSERT_NE(icon, nullptr);
        const IconPixels pixels = pixelsOf(icon.get());
        EXPECT_EQ(pixels.width, expected.width);
        EXPECT_EQ(pixels.colours, expected.colours);
    }
}

TEST(Win32XpmIconTest, NoPictureGivesNoIcon) { EXPECT_EQ(Win32XpmIcon::create({}, 32), nullptr); }

}  // namespace
