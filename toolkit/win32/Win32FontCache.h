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
class Win32FontCache {
public:
    explicit Win32FontCache(int dpi) : m_dpi(dpi) {}

    int dpi() const { return m_dpi; }
    // None: the toolkit's default font, "MS Sans Serif" 8 pt.
    HFONT fontFor(const std::optional<Font>& font);

private:
    using Key = std::tuple<std::string, int, FontWeight>;

    int m_dpi;
    std::map<Key, FontHandle> m_fonts;
};

}  // namespace toolkit::win32
