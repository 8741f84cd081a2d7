#include "platform/Utf16.h"

#include <windows.h>

#include <algorithm>

namespace platform {

namespace {

std::optional<std::wstring> widened(std::string_view bytes, UINT codePage, DWORD flags) {
    if (bytes.empty()) {
        return std::wstring();
    }
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(codePage, flags, bytes.data(), size, nullptr, 0);
    if (length <= 0) {
        return std::nullopt;
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, flags, bytes.data(), size, wide.data(), length);
    return wide;
}

}  // namespace

// Most names are ASCII, which is the same in UTF-8 and UTF-16 and needs no call into the
// system; a list of thousands of names would pay for that call on each.
std::wstring Utf16::fromUtf8(std::string_view text) {
    if (std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return std::wstring(text.begin(), text.end());
    }
    return widened(text, CP_UTF8, 0).value_or(std::wstring());
}

std::optional<std::wstring> Utf16::fromUtf8Exactly(std::string_view text) {
    return widened(text, CP_UTF8, MB_ERR_INVALID_CHARS);
}

std::wstring Utf16::fromAnsiCodePage(std::string_view bytes) {
    return widened(bytes, CP_ACP, 0).value_or(std::wstring());
}

std::string Utf16::toUtf8(std::wstring_view text) {
    if (std::ranges::all_of(text, [](wchar_t c) { return c < 0x80; })) {
        std::string ascii(text.size(), '\0');
        std::ranges::transform(text, ascii.begin(), [](wchar_t c) { return static_cast<char>(c); });
        return ascii;
    }
    const int size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0) {
        return {};
    }
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::optional<std::string> Utf16::toAnsiCodePageExactly(std::wstring_view text) {
    if (text.empty()) {
        return std::string();
    }
    const int size = static_cast<int>(text.size());
    BOOL usedDefault = FALSE;
    const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), size, nullptr,
                                           0, nullptr, &usedDefault);
    if (length <= 0 || usedDefault) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), size, bytes.data(), length,
                        nullptr, &usedDefault);
    return bytes;
}

}  // namespace platform
