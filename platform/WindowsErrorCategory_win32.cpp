/*
 * Turns Windows error codes into std::error_code values and readable texts. lastError pairs the
 * thread's last error with the one shared category; message() later asks the system for that
 * code's text. Comparison with std::errc conditions is left to the standard system category.
 */
#include "platform/WindowsErrorCategory.h"

#include <windows.h>

#include <memory>
#include <string_view>

#include "platform/Utf16.h"

namespace platform {

namespace {

struct LocalFreer {
    void operator()(wchar_t* text) const { LocalFree(text); }
};

}  // namespace

const WindowsErrorCategory& WindowsErrorCategory::instance() {
    // Categories compare by address, so equal codes would differ if they referred to a second
    // object.
    static const WindowsErrorCategory category;
    return category;
}

std::error_code WindowsErrorCategory::lastError() {
    return {static_cast<int>(GetLastError()), instance()};
}

const char* WindowsErrorCategory::name() const noexcept { return "windows"; }

std::string WindowsErrorCategory::message(int code) const {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // Owned before the length is checked, so that both returns free the text.
    const std::unique_ptr<wchar_t, LocalFreer> owned(buffer);
    if (length == 0) {
        return "Windows error " + std::to_string(code);
    }
    // The system's texts end in a full stop and a line break; the caller adds its own.
    std::wstring_view text(buffer, length);
    // "Access is denied.\r\n" becomes "Access is denied".
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L'.' ||
                             text.back() == L' ')) {
        text.remove_suffix(1);
    }
    return Utf16::toUtf8(text);
}

// NOLINTNEXTLINE(readability-identifier-naming): the standard names it
std::error_condition WindowsErrorCategory::default_error_condition(int code) const noexcept {
    return std::system_category().default_error_condition(code);
}

}  // namespace platform
