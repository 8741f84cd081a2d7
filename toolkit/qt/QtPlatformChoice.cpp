#include "toolkit/qt/QtPlatformChoice.h"

#include <cstdlib>

namespace toolkit::qt {

namespace {

constexpr const char* platformVariable = "QT_QPA_PLATFORM";

std::string_view variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view{} : std::string_view{value};
}

}  // namespace

std::optional<std::string> QtPlatformChoice::platformsFor(const Environment& environment) {
    if (!environment.platform.empty()) {
        return std::nullopt;
    }
    // Qt tries the platforms in turn, so a stale DISPLAY still falls back to Wayland.
    std::string platforms;
    if (!environment.display.empty()) {
        platforms = "xcb";
    }
    if (!environment.waylandDisplay.empty()) {
        platforms += platforms.empty() ? "wayland" : ";wayland";
    }
    if (platforms.empty()) {
        return std::nullopt;
    }
    return platforms;
}

QtPlatformChoice::QtPlatformChoice() {
    const std::optional<std::string> platforms = platformsFor({
        .platform = variable(platformVariable),
        .display = variable("DISPLAY"),
        .waylandDisplay = variable("WAYLAND_DISPLAY"),
    });
    if (platforms) {
        m_chosen = setenv(platformVariable, platforms->c_str(), 1) == 0;
    }
}

QtPlatformChoice::~QtPlatformChoice() {
    if (m_chosen) {
        unsetenv(platformVariable);
    }
}

}  // namespace toolkit::qt
