#include "toolkit/win32/Win32FontCache.h"

#include "platform/Utf16.h"
#include "toolkit/win32/Win32DeviceContext.h"
#include "toolkit/win32/Win32Dpi.h"

namespace toolkit::win32 {

namespace {

constexpr const wchar_t* classicSuccessor = L"Microsoft Sans Serif";
// Below this height smoothing leaves a caption a grey smear, as a caption made as small as
// it may be at 96 dpi shows; it is drawn sharp, as the classic bitmap faces were.
constexpr int smoothedFrom = 9;

BOOL CALLBACK faceFound(const LOGFONTW* /*font*/, const TEXTMETRICW* /*metrics*/, DWORD /*type*/,
                        LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    // FALSE ends the enumeration, since one match is enough.
    return FALSE;
}

bool systemHasFace(const wchar_t* face) {
    const Win32DeviceContext screen;
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
    bool found = false;
    if (screen.handle() != nullptr) {
        EnumFontFamiliesExW(screen.handle(), &wanted, faceFound, reinterpret_cast<LPARAM>(&found),
                            0);
    }
    return found;
}

// Fonts are seldom installed while the program runs, so the system is asked once.
std::wstring faceFor(std::string_view family) {
    static const bool hasSuccessor = systemHasFace(classicSuccessor);
    if (family == Font::classicFamily && hasSuccessor) {
        return classicSuccessor;
    }
    return platform::Utf16::fromUtf8(family);
}

}  // namespace

int Win32FontCache::heightOf(const std::optional<Font>& font) const {
    // MulDiv rounds to the nearest pixel: 8 points at 96 DPI are 8 * 96 / 72 = 10.67, so 11.
    return MulDiv(font.value_or(Font{}).points, m_dpi, Win32Dpi::pointsPerInch);
}

HFONT Win32FontCache::fontFor(const std::optional<Font>& font) {
    return fontFor(font, heightOf(font));
}

HFONT Win32FontCache::fontFor(const std::optional<Font>& font, int height) {
    const Font wanted = font.value_or(Font{});
    Key key{std::string(wanted.family), height, wanted.weight};
    const auto found = m_fonts.find(key);
    if (found != m_fonts.end()) {
        return found->second.get();
    }
    const std::wstring face = faceFor(wanted.family);
    // A negative height asks for the character height, which is what a point size means.
    const int weight = wanted.weight == FontWeight::Bold ? FW_BOLD : FW_NORMAL;
    FontHandle made(CreateFontW(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                height < smoothedFrom ? NONANTIALIASED_QUALITY : DEFAULT_QUALITY,
                                DEFAULT_PITCH | FF_SWISS, face.c_str()));
    const HFONT handle = made.get();
    m_fonts.emplace(std::move(key), std::move(made));
    return handle;
}

}  // namespace toolkit::win32
