/*
 * Converts between UTF-8 and the ANSI code page by way of UTF-16 on Windows, and copies the bytes
 * unchanged elsewhere. Each Windows conversion calls the API twice: once without an output buffer
 * to learn the length, then again to fill a string of that size. Writing refuses what it cannot
 * store exactly, while reading passes no strict flags.
 */
#include "store/AnsiCodePage.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace store {

#ifdef _WIN32

namespace {

std::wstring widen(std::string_view text, UINT codePage, DWORD flags) {
    // MultiByteToWideChar treats a zero length as an error. An empty result also stands for a
    // failed conversion, so callers that must tell the two apart check for empty text first.
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(codePage, flags, text.data(), size, nullptr, 0);
    if (length <= 0) {
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, flags, text.data(), size, wide.data(), length);
    return wide;
}

}  // namespace

Result<std::string> AnsiCodePage::fromUtf8(std::string_view text) {
    if (text.empty()) {
        return std::string();
    }
    // The flag makes malformed UTF-8 fail instead of turning into replacement characters. As text
    // is not empty here, an empty result can only mean failure.
    const std::wstring wide = widen(text, CP_UTF8, MB_ERR_INVALID_CHARS);
    if (wide.empty()) {
        return std::unexpected(RecordFileError(RecordFileError::Kind::Unrepresentable));
    }
    const int wideSize = static_cast<int>(wide.size());
    BOOL usedDefault = FALSE;
    // Without WC_NO_BEST_FIT_CHARS a character the code page lacks could become a lookalike
    // without setting usedDefault, and the loss would go unnoticed.
    const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), wideSize,
                                           nullptr, 0, nullptr, &usedDefault);
    if (length <= 0 || usedDefault) {
        return std::unexpected(RecordFileError(RecordFileError::Kind::Unrepresentable));
    }
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), wideSize, bytes.data(), length,
                        nullptr, &usedDefault);
    return bytes;
}

std::string AnsiCodePage::toUtf8(std::string_view bytes) {
    const std::wstring wide = widen(bytes, CP_ACP, 0);
    if (wide.empty()) {
        return {};
    }
    const int wideSize = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideSize, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideSize, text.data(), length, nullptr, nullptr);
    return text;
}

#else

// Stored bytes are kept exactly, valid UTF-8 or not, so that a path launches byte for byte.
Result<std::string> AnsiCodePage::fromUtf8(std::string_view text) { return std::string(text); }

std::string AnsiCodePage::toUtf8(std::string_view bytes) { return std::string(bytes); }

#endif

}  // namespace store
