/*
 * Turns XPM text pictures into a Windows icon. One picture is picked by its width, its colour
 * lines become a palette from pixel characters to opaque ARGB values or to nothing, and its rows
 * are looked up there to fill two buffers: 32-bit colours and a one-bit mask. The buffers then
 * become two GDI bitmaps, from which the icon is built. An empty handle comes back when no picture
 * can be picked or either bitmap can't be made.
 */
#include "toolkit/win32/Win32XpmIcon.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit::win32 {

namespace {

struct XpmHeader {
    int width = 0;
    int height = 0;
    int colours = 0;
    int charsPerPixel = 0;
};

XpmHeader headerOf(const char* const* picture) {
    XpmHeader header;
    std::istringstream(picture[0]) >> header.width >> header.height >> header.colours >>
        header.charsPerPixel;
    return header;
}

// Each colour line is the pixel's characters, then keys with values, of which only the
// colour key "c" matters here; "None", as any colour but "#RRGGBB", is transparent.
std::optional<std::uint32_t> colourOf(std::string_view keysAndValues) {
    // "c #FF8000" gives 0xFFFF8000: the top byte is full alpha, the rest the hex digits as red,
    // green and blue.
    std::istringstream keys{std::string(keysAndValues)};
    std::string key;
    std::string value;
    while (keys >> key >> value) {
        if (key == "c") {
            if (value.size() != 7 || value[0] != '#') {
                return std::nullopt;
            }
            return 0xFF000000U |
                   static_cast<std::uint32_t>(std::stoul(value.substr(1), nullptr, 16));
        }
    }
    return std::nullopt;
}

using Palette = std::map<std::string, std::optional<std::uint32_t>, std::less<>>;

Palette paletteOf(const char* const* picture, const XpmHeader& header) {
    Palette palette;
    const auto chars = static_cast<std::size_t>(header.charsPerPixel);
    for (int i = 1; i <= header.colours; ++i) {
        const std::string_view line = picture[i];
        palette.emplace(line.substr(0, chars), colourOf(line.substr(std::min(chars, line.size()))));
    }
    return palette;
}

// Owns a GDI bitmap and deletes it on each way out of the scope; a copy would delete the same
// handle twice.
struct Bitmap {
    HBITMAP handle = nullptr;
    Bitmap() = default;
    explicit Bitmap(HBITMAP made) : handle(made) {}
    ~Bitmap() {
        if (handle != nullptr) {
            DeleteObject(handle);
        }
    }
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
};

// An exact width wins at once; otherwise the widest, the first one on a tie. Null if the list is
// empty.
const char* const* pictureFor(std::span<const char* const* const> pictures, int size) {
    const char* const* chosen = nullptr;
    int chosenWidth = 0;
    for (const char* const* picture : pictures) {
        const int width = headerOf(picture).width;
        if (width == size) {
            return picture;
        }
        if (width > chosenWidth) {
            chosen = picture;
            chosenWidth = width;
        }
    }
    return chosen;
}

}  // namespace

IconHandle Win32XpmIcon::create(std::span<const char* const* const> pictures, int size) {
    const char* const* picture = pictureFor(pictures, size);
    if (picture == nullptr) {
        return {};
    }
    const XpmHeader header = headerOf(picture);
    const Palette palette = paletteOf(picture, header);
    const auto width = static_cast<std::size_t>(header.width);
    const auto chars = static_cast<std::size_t>(header.charsPerPixel);

    // Colours with their alpha, top row first, and the mask's rows of whole 16-bit words,
    // where a set bit lets the background through.
    std::vector<std::uint32_t> colours(width * static_cast<std::size_t>(header.height));
    // CreateBitmap expects rows padded to 16 bits: 20 pixels take 35 / 16 * 2 = 4 bytes.
    const std::size_t maskStride = (width + 15) / 16 * 2;
    std::vector<std::uint8_t> mask(maskStride * static_cast<std::size_t>(header.height));
    for (std::size_t y = 0; y < static_cast<std::size_t>(header.height); ++y) {
        // With 2 colours, row 0 is picture[3].
        const std::string_view row = picture[1 + header.colours + y];
        for (std::size_t x = 0; x < width && (x + 1) * chars <= row.size(); ++x) {
            const auto colour = palette.find(row.substr(x * chars, chars));
            if (colour != palette.end() && colour->second) {
                colours[y * width + x] = *colour->second;
            } else {
                // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1. Characters
                // not in the palette also end up here.
                mask[y * maskStride + x / 8] |= static_cast<std::uint8_t>(0x80U >> (x % 8));
            }
        }
    }

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = header.width;
    info.bmiHeader.biHeight = -header.height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const Bitmap colour(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const Bitmap transparency(CreateBitmap(header.width, header.height, 1, 1, mask.data()));
    if (colour.handle == nullptr || transparency.handle == nullptr) {
        return {};
    }
    // Rows of 32-bit pixels have no padding, so one copy fills the section. It must follow the
    // check, as bits is only valid once the section exists.
    std::copy(colours.begin(), colours.end(), static_cast<std::uint32_t*>(bits));
    ICONINFO icon{};
    icon.fIcon = TRUE;
    icon.hbmColor = colour.handle;
    icon.hbmMask = transparency.handle;
    // CreateIconIndirect copies both bitmaps, so they can be deleted on return.
    return IconHandle(CreateIconIndirect(&icon));
}

}  // namespace toolkit::win32
