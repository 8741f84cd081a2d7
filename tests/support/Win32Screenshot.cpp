/*
 * Copies a window's client area into a bitmap of its own, then reads that bitmap out as 32-bit
 * pixels. The constructor does all the capturing and sets the members together at the end, so a
 * failure on the way leaves an empty picture. Brightness and the PNG export work on the stored
 * pixels and no longer need the window.
 */
#include "tests/support/Win32Screenshot.h"

#include <wincodec.h>
#include <wrl/client.h>

#include "toolkit/win32/Win32DeviceContext.h"
#include "toolkit/win32/Win32Handle.h"

namespace support {

namespace {

using Microsoft::WRL::ComPtr;
using BitmapHandle = toolkit::win32::Win32Handle<HBITMAP, &DeleteObject>;
using MemoryContext = toolkit::win32::Win32Handle<HDC, &DeleteDC>;

constexpr int bytesPerPixel = 4;

}  // namespace

Win32Screenshot::Win32Screenshot(HWND window) {
    RECT client{};
    // A client rectangle starts at 0, 0, so right and bottom are the width and height. An empty
    // area gives no picture.
    if (!GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0) {
        return;
    }
    const int width = client.right;
    const int height = client.bottom;
    const toolkit::win32::Win32DeviceContext drawn(window);
    const MemoryContext memory(CreateCompatibleDC(drawn.handle()));
    const BitmapHandle bitmap(CreateCompatibleBitmap(drawn.handle(), width, height));
    const HGDIOBJ previous = SelectObject(memory.get(), bitmap.get());
    const bool copied =
        BitBlt(memory.get(), 0, 0, width, height, drawn.handle(), 0, 0, SRCCOPY) != FALSE;
    // The bitmap must be out of the memory context before GetDIBits reads it and before it is
    // deleted, so the earlier object goes back in even when the copy failed.
    SelectObject(memory.get(), previous);
    if (!copied) {
        return;
    }
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;  // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 8 * bytesPerPixel;
    format.bmiHeader.biCompression = BI_RGB;
    // With four bytes to a pixel, rows already end on the four-byte boundary that a DIB needs, so
    // they follow each other without padding.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    // GetDIBits returns the number of rows it read; anything short of the full height counts as a
    // failure.
    if (GetDIBits(memory.get(), bitmap.get(), 0, static_cast<UINT>(height), pixels.data(), &format,
                  DIB_RGB_COLORS) == height) {
        m_width = width;
        m_height = height;
        m_pixels = std::move(pixels);
    }
}

int Win32Screenshot::brightness(int x, int y) const {
    // Rows lie one after another: in a picture 100 wide, the pixel at x 5, y 2 has index 205. The
    // caller keeps x and y inside the picture, as nothing is checked here.
    const std::uint32_t pixel = m_pixels[static_cast<std::size_t>(y) * m_width + x];
    const int red = static_cast<int>((pixel >> 16) & 0xff);
    const int green = static_cast<int>((pixel >> 8) & 0xff);
    const int blue = static_cast<int>(pixel & 0xff);
    // The weights add up to 1000, so white stays at 255, while pure green gives 587 * 255 / 1000 =
    // 149.
    return (299 * red + 587 * green + 114 * blue) / 1000;
}

bool Win32Screenshot::save(const std::filesystem::path& file) const {
    if (!isTaken()) {
        return false;
    }
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IWICBitmap> picture;
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    const UINT stride = static_cast<UINT>(m_width) * bytesPerPixel;
    // The encoder only reads the pixels.
    auto* bytes = reinterpret_cast<BYTE*>(const_cast<std::uint32_t*>(m_pixels.data()));
    // Each step needs the objects of the ones before, and && stops at the first failure. The frame
    // is committed before the encoder, which completes the file. COM must be running on the
    // calling thread.
    return SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_PPV_ARGS(&factory))) &&
           SUCCEEDED(factory->CreateBitmapFromMemory(
               static_cast<UINT>(m_width), static_cast<UINT>(m_height), GUID_WICPixelFormat32bppBGR,
               stride, stride * static_cast<UINT>(m_height), bytes, &picture)) &&
           SUCCEEDED(factory->CreateStream(&stream)) &&
           SUCCEEDED(stream->InitializeFromFilename(file.c_str(), GENERIC_WRITE)) &&
           SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
           SUCCEEDED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) &&
           SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) &&
           SUCCEEDED(frame->Initialize(nullptr)) &&
           SUCCEEDED(frame->WriteSource(picture.Get(), nullptr)) && SUCCEEDED(frame->Commit()) &&
           SUCCEEDED(encoder->Commit());
}

}  // namespace support
