#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "toolkit/Font.h"
#include "toolkit/win32/Win32Handle.h"

namespace toolkit::win32 {

// The fonts of one window at one DPI, each made once and kept while the window uses it.
// Where the system has the classic face's TrueType successor, which keeps its metrics at every
// size, the classic face is made in that: the classic face itself is a set of bitmaps that do
// not grow with the DPI.
class Win32FontCache {
public:
    explicit Win32FontCache(int dpi) : m_dpi(dpi) {}

    int dpi() const { return m_dpi; }
    // The font's character height in pixels at this DPI. None: the toolkit's default font,
    // "MS Sans Serif" 8 pt, here and below.
    int heightOf(const std::optional<Font>& font) const;
    // The font at its size.
    HFONT fontFor(const std::optional<Font>& font);
    // The font's face and weight at the character height in pixels.
    HFONT fontFor(const std::optional<Font>& font, int height);

private:
    using Key = std::tuple<std::string, int, FontWeight>;

    int m_dpi;
    std::map<Key, FontHandle> m_fonts;
};

}  // namespace toolkit::win32
