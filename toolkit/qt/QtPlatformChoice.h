#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace toolkit::qt {

// Chooses Qt's platform before the application object exists. The bar places its windows
// itself, minimizes itself and shows borderless windows the user cannot move; a Wayland
// client can do none of that, so X11 comes first, which Wayland desktops provide through
// XWayland. A platform the user chose is left alone.
class QtPlatformChoice {
public:
    // The variables the choice depends on; an empty value counts as unset.
    struct Environment {
        std::string_view platform{};        // QT_QPA_PLATFORM
        std::string_view display{};         // DISPLAY
        std::string_view waylandDisplay{};  // WAYLAND_DISPLAY
    };

    // Qt's platform list for the environment, or nothing to leave Qt's own choice.
    static std::optional<std::string> platformsFor(const Environment& environment);
    // The one line for the user when no platform could be opened, after the program's name:
    // what is missing, and how to start the bar instead.
    static std::string failureLineFor(const Environment& environment, std::string_view programName);

    // Sets the chosen platform for the lifetime of the object and then takes it back, so
    // the programs the bar starts get the environment the bar was given.
    explicit QtPlatformChoice(std::string_view programName);
    ~QtPlatformChoice();
    QtPlatformChoice(const QtPlatformChoice&) = delete;
    QtPlatformChoice& operator=(const QtPlatformChoice&) = delete;

    // failureLineFor() of the environment as the bar was given it.
    const std::string& failureLine() const { return m_failureLine; }

private:
    bool m_chosen = false;
    std::string m_failureLine;
};

}  // namespace toolkit::qt
