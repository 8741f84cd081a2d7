// What the program file itself carries: the icon drawn from the same pictures as the Linux
// build's, its version, and the manifest that asks for Common Controls 6 and per-monitor DPI.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

#include "resources/vornic-bar-16.xpm"
#include "resources/vornic-bar-32.xpm"

// The layout of an icon group resource, which no header declares.
#pragma pack(push, 2)
struct IconGroupEntry {
    BYTE width;
    BYTE height;
    BYTE colourCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    // Number of the RT_ICON resource that holds the image. With two-byte packing an entry takes 14
    // bytes; default alignment would make it 16, and the second entry would then be read from the
    // wrong place.
    WORD id;
};
struct IconGroupHeader {
    WORD reserved;
    WORD type;
    WORD count;
};
#pragma pack(pop)

// The path is built from the test program's own location, so the current folder does not matter.
// Cutting after the last backslash keeps that backslash for the relative path added behind it.
std::wstring programPath() {
    std::wstring self(32768, L'\0');
    self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    return self.substr(0, self.find_last_of(L'\\') + 1) + VORNIC_PROGRAM_FROM_TESTS;
}

// The view points into the loaded module, so it must not be used after FreeLibrary. A resource
// that is not found gives an empty view.
std::string_view resource(HMODULE module, const wchar_t* name, const wchar_t* type) {
    const HRSRC found = FindResourceW(module, name, type);
    if (found == nullptr) {
        return {};
    }
    const HGLOBAL loaded = LoadResource(module, found);
    return {static_cast<const char*>(LockResource(loaded)), SizeofResource(module, found)};
}

// An XPM picture as rows of colours, 0xRRGGBB, with -1 for a transparent pixel.
std::vector<std::vector<long>> pixelsOf(const char* const* xpm) {
    std::istringstream header(xpm[0]);
    int width = 0;
    int height = 0;
    int colours = 0;
    header >> width >> height >> colours;
    std::map<char, long> palette;
    for (int i = 1; i <= colours; ++i) {
        const std::string_view line = xpm[i];
        // The colour is whatever follows the last space: a line ending in "c #FF8000" gives
        // "#FF8000", and without the "#" that is 0xFF8000. The key is taken by position, so a
        // space can serve as a key too.
        const std::string_view value = line.substr(line.rfind(' ') + 1);
        palette[line[0]] =
            value == "None" ? -1 : std::stol(std::string(value.substr(1)), nullptr, 16);
    }
    std::vector<std::vector<long>> rows;
    for (int y = 0; y < height; ++y) {
        std::vector<long> row;
        for (int x = 0; x < width; ++x) {
            // Pixel rows follow the header and the colour lines: with 16 colours, row 0 is string
            // 17. Each pixel is read as one character, and at() throws for one that the palette
            // lacks.
            row.push_back(palette.at(xpm[1 + colours + y][x]));
        }
        rows.push_back(row);
    }
    return rows;
}

// A 16-colour icon image: its header, palette, colour bits and transparency mask, each row
// stored bottom up and padded to four bytes.
std::vector<std::vector<long>> pixelsOf(std::string_view image, int size) {
    BITMAPINFOHEADER info{};
    std::memcpy(&info, image.data(), sizeof info);
    EXPECT_EQ(info.biBitCount, 4);
    EXPECT_EQ(info.biWidth, size);
    EXPECT_EQ(info.biHeight, 2 * size);  // the colours and the mask
    const auto* palette = reinterpret_cast<const RGBQUAD*>(image.data() + info.biSize);
    const char* colours = image.data() + info.biSize + 16 * sizeof(RGBQUAD);
    // Four bits a pixel, rounded up to whole 32-bit words: 16 pixels are 64 bits, so 8 bytes, and
    // 32 pixels take 16 bytes.
    const int colourStride = (size * 4 + 31) / 32 * 4;
    const char* mask = colours + colourStride * size;
    // One bit a pixel with the same rounding: 16 pixels need only 2 bytes but take 4, as 32 pixels
    // do.
    const int maskStride = (size + 31) / 32 * 4;
    std::vector<std::vector<long>> rows(static_cast<std::size_t>(size));
    for (int y = 0; y < size; ++y) {
        const int stored = size - 1 - y;
        for (int x = 0; x < size; ++x) {
            const auto maskByte = static_cast<unsigned char>(mask[stored * maskStride + x / 8]);
            // The leftmost pixel is the highest bit: x = 10 is in byte 1, shifted right by 5.
            const bool transparent = (maskByte >> (7 - x % 8) & 1) != 0;
            const auto pair = static_cast<unsigned char>(colours[stored * colourStride + x / 2]);
            // Two pixels share a byte, the left one in the high half.
            const RGBQUAD colour = palette[x % 2 == 0 ? pair >> 4 : pair & 0x0F];
            rows[static_cast<std::size_t>(y)].push_back(
                transparent ? -1 : colour.rgbRed << 16 | colour.rgbGreen << 8 | colour.rgbBlue);
        }
    }
    return rows;
}

class ProgramFileTest : public ::testing::Test {
protected:
    ProgramFileTest()
        : m_module(LoadLibraryExW(m_path.c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
    ~ProgramFileTest() override {
        if (m_module != nullptr) {
            FreeLibrary(m_module);
        }
    }

    // Must stay declared before m_module, whose initializer reads it: members are initialized in
    // the order of declaration.
    const std::wstring m_path = programPath();
    const HMODULE m_module;
};

TEST_F(ProgramFileTest, TheIconHas16Colour32And16PixelImagesOfTheXpmPictures) {
    ASSERT_NE(m_module, nullptr);
    const std::string_view group = resource(m_module, MAKEINTRESOURCEW(1), RT_GROUP_ICON);
    ASSERT_GE(group.size(), sizeof(IconGroupHeader));
    IconGroupHeader header{};
    std::memcpy(&header, group.data(), sizeof header);
    ASSERT_EQ(header.count, 2);
    std::map<int, const char* const*> pictures{{32, vornic_bar_32}, {16, vornic_bar_16}};
    for (int i = 0; i < header.count; ++i) {
        IconGroupEntry entry{};
        // Entries follow the 6-byte header directly, so they start at bytes 6 and 20.
        std::memcpy(&entry, group.data() + sizeof header + i * sizeof entry, sizeof entry);
        EXPECT_EQ(entry.colourCount, 16);
        EXPECT_EQ(entry.bitCount, 4);
        if (!pictures.contains(entry.width)) {
            ADD_FAILURE() << "an image " << int{entry.width} << " pixels wide";
            continue;
        }
        const std::string_view image = resource(m_module, MAKEINTRESOURCEW(entry.id), RT_ICON);
        EXPECT_EQ(pixelsOf(image, entry.width), pixelsOf(pictures[entry.width]))
            << int{entry.width};
        // Each size is struck off once compared, so a second image of the same size fails the
        // lookup above, and a size that never came is left over for the check after the loop.
        pictures.erase(entry.width);
    }
    EXPECT_TRUE(pictures.empty());
}

TEST_F(ProgramFileTest, VersionInformationNamesTheProgram) {
    DWORD ignored = 0;
    std::vector<char> version(GetFileVersionInfoSizeW(m_path.c_str(), &ignored));
    ASSERT_FALSE(version.empty());
    ASSERT_TRUE(
        GetFileVersionInfoW(m_path.c_str(), 0, static_cast<DWORD>(version.size()), version.data()));
    const auto text = [&](const wchar_t* name) {
        wchar_t* value = nullptr;
        UINT length = 0;
        // The block is named by language and code page in hexadecimal: 0409 is US English, 04B0 is
        // 1200, Unicode.
        const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
        if (!VerQueryValueW(version.data(), query.c_str(), reinterpret_cast<void**>(&value),
                            &length) ||
            length == 0) {
            return std::wstring();
        }
        // The length counts the terminating null, which must not become part of the string
        // compared.
        return std::wstring(value, length - 1);
    };
    EXPECT_EQ(text(L"ProductName"), L"Vornic Bar");
    EXPECT_EQ(text(L"OriginalFilename"), L"vornic-bar.exe");
    EXPECT_EQ(text(L"ProductVersion"), VORNIC_VERSION);
}

TEST_F(ProgramFileTest, TheManifestAsksForCommonControls6AndPerMonitorDpiButNoCodePage) {
    ASSERT_NE(m_module, nullptr);
    const std::string manifest(resource(m_module, MAKEINTRESOURCEW(1), RT_MANIFEST));
    ASSERT_FALSE(manifest.empty());
    // The manifest is searched as plain text, so the order of attributes and the spacing must
    // match exactly, even where other XML would mean the same.
    EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
              std::string::npos);
    EXPECT_NE(manifest.find(">PerMonitorV2, System</dpiAwareness>"), std::string::npos);
    EXPECT_NE(manifest.find(">true</dpiAware>"), std::string::npos);
    // The tag is left open here so that it is found whatever attributes follow its name.
    EXPECT_EQ(manifest.find("<activeCodePage"), std::string::npos);
}

}  // namespace
