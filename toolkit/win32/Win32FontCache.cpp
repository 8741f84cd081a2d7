#include "toolkit/win32/Win32FontCache.h"

#include "platform/Utf16.h"
#include "toolkit/win32/Win32Dpi.h"

namespace toolkit::win32 {

HFONT Win32FontCache::fontFor(const std::optional<Font>& font) {
    const Font wanted = font.value_or(Font{});
    Key key{std::string(wanted.family), wanted.points, wanted.weight};
    const auto found = m_fonts.find(key);
    if (found != m_fonts.end()) {
        return found->second.get();
    }
    const std::wstring family = platform::Utf16::fromUtf8(wanted.family);
    // A negative height asks for the character height, which is what a point size means.
    const int height = -MulDiv(wanted.points, m_dpi, Win32Dpi::pointsPerInch);
    const int weight = wanted.weight == FontWeight::Bold ? FW_BOLD : FW_NORMAL;
    FontHandle made(CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                DEFAULT_PITCH | FF_SWISS, family.c_str()));
    const HFONT handle = made.get();
    m_fonts.emplace(std::move(key), std::move(made));
    return handle;
}

}  // namespace toolkit::win32
