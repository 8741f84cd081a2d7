/*
 * Derives a Qt platform list from the display variables and keeps it in QT_QPA_PLATFORM while the
 * object lives. The constructor takes one snapshot of the environment, from which both the failure
 * line and the list are built. The destructor removes the variable instead of restoring a value,
 * since a list is chosen only when it was unset or empty.
 */
#include "toolkit/qt/QtPlatformChoice.h"

#include <cstdlib>
#include <utility>

namespace toolkit::qt {

namespace {

constexpr const char* platformVariable = "QT_QPA_PLATFORM";

// The view points into the environment itself, so it must not be used after that variable is
// changed.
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
    // With both displays set the list is "xcb;wayland"; with only WAYLAND_DISPLAY it is "wayland".
    if (!environment.waylandDisplay.empty()) {
        platforms += platforms.empty() ? "wayland" : ";wayland";
    }
    if (platforms.empty()) {
        return std::nullopt;
    }
    return platforms;
}

std::string QtPlatformChoice::failureLineFor(const Environment& environment,
                                             std::string_view programName) {
    const std::string start = std::string(programName) + ": ";
    const std::string remedy = "start the bar from a desktop session.";
    if (!environment.platform.empty()) {
        return start + "Qt cannot show windows on the platform \"" +
               std::string(environment.platform) + "\" that QT_QPA_PLATFORM names; unset it or " +
               remedy;
    }
    // DISPLAY as :0 and WAYLAND_DISPLAY as wayland-0 give "DISPLAY=:0, WAYLAND_DISPLAY=wayland-0".
    std::string given;  // the display variables that are set
    for (const auto& [name, value] : {std::pair{"DISPLAY", environment.display},
                                      std::pair{"WAYLAND_DISPLAY", environment.waylandDisplay}}) {
        if (!value.empty()) {
            given += (given.empty() ? "" : ", ") + std::string(name) + "=" + std::string(value);
        }
    }
    if (given.empty()) {
        return start + "no display to show windows on (DISPLAY and WAYLAND_DISPLAY are unset); " +
               remedy;
    }
    return start + "cannot reach the display (" + given + "); " + remedy;
}

QtPlatformChoice::QtPlatformChoice(std::string_view programName) {
    const Environment given{
        .platform = variable(platformVariable),
        .display = variable("DISPLAY"),
        .waylandDisplay = variable("WAYLAND_DISPLAY"),
    };
    // Built before setenv below, which would otherwise make the bar's own choice look like the
    // user's.
    m_failureLine = failureLineFor(given, programName);
    const std::optional<std::string> platforms = platformsFor(given);
    if (platforms) {
        // Stays false when setenv fails, so the destructor then leaves the variable alone.
        m_chosen = setenv(platformVariable, platforms->c_str(), 1) == 0;
    }
}

QtPlatformChoice::~QtPlatformChoice() {
    if (m_chosen) {
        unsetenv(platformVariable);
    }
}

}  // namespace toolkit::qt
