/*
 * Checks how a Qt platform is chosen from QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY, and what
 * is said when no window can be shown. The first two tests pass plain Environment values to static
 * functions and leave the process alone. The others create a QtPlatformChoice, which changes the
 * real environment while it lives, so their fixture saves the three variables before each test and
 * restores them after it.
 */
#include "toolkit/qt/QtPlatformChoice.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using toolkit::qt::QtPlatformChoice;

// An expected value of nullopt means that no platform is chosen, which covers both a user's own
// choice and the absence of any session.
struct Case {
    const char* what;
    QtPlatformChoice::Environment environment;
    std::optional<std::string> platforms;
};

// Qt tries a semicolon-separated list from left to right, so "xcb;wayland" prefers X11 and falls
// back to Wayland.
TEST(QtPlatformChoiceTest, PrefersX11AndLeavesAnExplicitChoiceAlone) {
    const std::array cases{
        Case{"X11 session", {.display = ":0"}, "xcb"},
        Case{"Wayland session with XWayland",
             {.display = ":0", .waylandDisplay = "wayland-0"},
             "xcb;wayland"},
        Case{"Wayland session without XWayland", {.waylandDisplay = "wayland-0"}, "wayland"},
        Case{"no session", {}, std::nullopt},
        Case{"user's choice", {.platform = "wayland", .display = ":0"}, std::nullopt},
        Case{"user's choice without a session", {.platform = "offscreen"}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QtPlatformChoice::platformsFor(c.environment), c.platforms) << c.what;
    }
}

// One line, naming what is missing and how to start the bar instead.
TEST(QtPlatformChoiceTest, TheFailureLineSaysWhatIsMissing) {
    // Only the variables that are set appear in the line. An explicit platform takes precedence
    // over them: with "eglfs" and DISPLAY=:0 the line names the platform and does not mention the
    // display.
    const struct {
        QtPlatformChoice::Environment environment;
        std::string line;
    } cases[] = {
        {{},
         "vornic-bar: no display to show windows on (DISPLAY and WAYLAND_DISPLAY are unset); "
         "start the bar from a desktop session."},
        {{.display = ":97"},
         "vornic-bar: cannot reach the display (DISPLAY=:97); start the bar from a desktop "
         "session."},
        {{.display = ":97", .waylandDisplay = "wayland-9"},
         "vornic-bar: cannot reach the display (DISPLAY=:97, WAYLAND_DISPLAY=wayland-9); start "
         "the bar from a desktop session."},
        {{.waylandDisplay = "wayland-9"},
         "vornic-bar: cannot reach the display (WAYLAND_DISPLAY=wayland-9); start the bar from a "
         "desktop session."},
        {{.platform = "eglfs", .display = ":0"},
         "vornic-bar: Qt cannot show windows on the platform \"eglfs\" that QT_QPA_PLATFORM "
         "names; unset it or start the bar from a desktop session."},
    };
    for (const auto& c : cases) {
        const std::string line = QtPlatformChoice::failureLineFor(c.environment, "vornic-bar");
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
}

// Lets a test set the variables and puts their old values back afterwards.
class QtPlatformChoiceEnvironmentTest : public ::testing::Test {
protected:
    // Each value is copied into a string, since the pointer from getenv may not survive a later
    // setenv. A null pointer is kept as nullopt, so an unset variable stays distinct from an empty
    // one.
    QtPlatformChoiceEnvironmentTest() {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(value == nullptr ? std::nullopt
                                                  : std::optional<std::string>(value));
        }
    }
    // The test framework destroys the fixture even after a failed assertion, so the old values
    // come back either way.
    ~QtPlatformChoiceEnvironmentTest() override {
        for (std::size_t i = 0; i < names.size(); ++i) {
            put(names[i], m_saved[i]);
        }
    }

    static void put(const char* name, const std::optional<std::string>& value) {
        // Nullopt removes the variable instead of setting it to an empty string; the final 1 lets
        // setenv overwrite an existing value.
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    static std::optional<std::string> platform() {
        const char* value = std::getenv("QT_QPA_PLATFORM");
        return value == nullptr ? std::nullopt : std::optional<std::string>(value);
    }

private:
    static constexpr std::array<const char*, 3> names{"QT_QPA_PLATFORM", "DISPLAY",
                                                      "WAYLAND_DISPLAY"};
    // Filled in the order of names, so that entry i holds the old value of names[i].
    std::vector<std::optional<std::string>> m_saved;
};

// Programs the bar starts inherit its environment, so the choice must not outlive the
// application's start.
TEST_F(QtPlatformChoiceEnvironmentTest, HoldsTheChoiceOnlyForItsLifetime) {
    // Starting from an unset variable means that the end of the choice must remove it again, not
    // leave it empty.
    put("QT_QPA_PLATFORM", std::nullopt);
    put("DISPLAY", ":7");
    put("WAYLAND_DISPLAY", "wayland-7");
    {
        // The inner block ends the choice's life before the last check reads the variable.
        const QtPlatformChoice choice("vornic-bar");
        EXPECT_EQ(platform(), "xcb;wayland");
    }
    EXPECT_EQ(platform(), std::nullopt);
}

// WAYLAND_DISPLAY keeps whatever value the process had, because the explicit platform decides the
// outcome by itself.
TEST_F(QtPlatformChoiceEnvironmentTest, KeepsTheUsersChoiceAfterwards) {
    put("QT_QPA_PLATFORM", "wayland");
    put("DISPLAY", ":7");
    { const QtPlatformChoice choice("vornic-bar"); }
    EXPECT_EQ(platform(), "wayland");
}

}  // namespace
