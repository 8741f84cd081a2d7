#pragma once

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace support {

// A picture of a window's client area, controls included, as the window has drawn it. The
// frame is left out: the window manager may draw it.
class Win32Screenshot {
public:
    explicit Win32Screenshot(HWND window);

    // False where the window's picture could not be read.
    bool isTaken() const { return !m_pixels.empty(); }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // The pixel's brightness, 0 for black to 255 for white.
    int brightness(int x, int y) const;
    // False where the file could not be written.
    bool save(const std::filesystem::path& file) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_pixels;  // top row first, each 0x00RRGGBB
};

}  // namespace support
