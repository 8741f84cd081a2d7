#pragma once

#include <system_error>

namespace platform {

// Windows error codes (GetLastError) whose messages are the system's own texts in UTF-8,
// the program's one encoding; std::system_category gives them in the ANSI code page.
// Codes compare with std::errc conditions as the system category's do.
class WindowsErrorCategory final : public std::error_category {
public:
    static const WindowsErrorCategory& instance();
    static std::error_code lastError();

    const char* name() const noexcept override;
    std::string message(int code) const override;
    // NOLINTNEXTLINE(readability-identifier-naming): the standard names it
    std::error_condition default_error_condition(int code) const noexcept override;
};

}  // namespace platform
