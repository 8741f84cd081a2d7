/*
 * Converts text through the Windows code page functions, calling them once for the length and
 * again to fill a string of that size. Lengths are passed explicitly, so the input needs no
 * terminator and embedded nulls survive. The lenient conversions turn a failed call into no text,
 * while the exact ones return nothing.
 */
#include "platform/Utf16.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>

namespace platform {

namespace {

std::optional<std::wstring> widened(std::string_view bytes, UINT codePage, DWORD flags) {
    // The system call treats a length of zero as an error, so empty input must be answered here to
    // count as valid.
    if (bytes.empty()) {
        return std::wstring();
    }
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(codePage, flags, bytes.data(), size, nullptr, 0);
    // With MB_ERR_INVALID_CHARS, invalid input already fails in this sizing call.
    if (length <= 0) {
        return std::nullopt;
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, flags, bytes.data(), size, wide.data(), length);
    return wide;
}

}  // namespace

std::wstring Utf16::fromUtf8(std::string_view text) {
    std::wstring wide;
    fromUtf8(text, wide);
    return wide;
}

// Most names are ASCII, which is the same in UTF-8 and UTF-16 and needs no call into the
// system; a list of thousands of names would pay for that call on each.
void Utf16::fromUtf8(std::string_view text, std::wstring& into) {
    // The cast matters where char is signed: a byte such as 0xC3 would be negative and pass as
    // ASCII. Empty text also takes this path.
    if (std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        into.assign(text.begin(), text.end());
        return;
    }
    into = widened(text, CP_UTF8, 0).value_or(std::wstring());
}

std::optional<std::wstring> Utf16::fromUtf8Exactly(std::string_view text) {
    return widened(text, CP_UTF8, MB_ERR_INVALID_CHARS);
}

std::wstring Utf16::fromAnsiCodePage(std::string_view bytes) {
    return widened(bytes, CP_ACP, 0).value_or(std::wstring());
}

std::string Utf16::toUtf8(std::wstring_view text) {
    std::string utf8;
    appendUtf8(text, utf8);
    return utf8;
}

void Utf16::appendUtf8(std::wstring_view text, std::string& to) {
    if (std::ranges::all_of(text, [](wchar_t c) { return c < 0x80; })) {
        const std::size_t start = to.size();
        to.resize(start + text.size());
        std::ranges::transform(text, to.begin() + static_cast<std::ptrdiff_t>(start),
                               [](wchar_t c) { return static_cast<char>(c); });
        return;
    }
    const int size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    // On failure the text built so far is left as it was.
    if (length <= 0) {
        return;
    }
    // Old content stays in front: appending "é" to "ab" starts at 2 and grows the text to 4 bytes.
    const std::size_t start = to.size();
    to.resize(start + static_cast<std::size_t>(length));
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, to.data() + start, length, nullptr, nullptr);
}

std::optional<std::string> Utf16::toAnsiCodePageExactly(std::wstring_view text) {
    if (text.empty()) {
        return std::string();
    }
    const int size = static_cast<int>(text.size());
    BOOL usedDefault = FALSE;
    // WC_NO_BEST_FIT_CHARS rules out look-alikes, and usedDefault reports characters replaced by
    // the default one; both cases are refused before a buffer is made.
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
