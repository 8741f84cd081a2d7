/*
 * Moves activation back and forth between a toolkit window and a plain widget, and checks that
 * onActivate runs once for each return and not on leaving. Each step waits until the window system
 * has really made the switch before the count is read.
 */
#include <QApplication>
#include <QTest>

#include <array>
#include <memory>

#include "tests/support/GuiTest.h"
#include "toolkit/ControlDesign.h"
#include "toolkit/Window.h"
#include "toolkit/WindowDesign.h"
#include "toolkit/WindowToolkit.h"

namespace {

using QtWindowActivationTest = support::GuiTest;

// The window hears each time the user comes back to it from another window, and not when
// it goes.
TEST_F(QtWindowActivationTest, ComingBackToTheWindowIsReported) {
    const std::array<toolkit::ControlDesign, 1> controls = {
        {{"Command1", toolkit::ControlKind::CommandButton, {120, 120, 1500, 600}, "One"}}};
    const std::unique_ptr<toolkit::Window> window =
        toolkit().createWindow({"Active", "Active", {780, 1350, 4500, 1500}}, controls);
    // The cast crosses from the toolkit's interface to the widget behind it, and throws
    // std::bad_cast if the window is not a QWidget.
    auto& widget = dynamic_cast<QWidget&>(*window);
    int activations = 0;
    window->show();
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    // Set only once the other widget is active, so the activation from first showing the window is
    // not counted.
    window->onActivate = [&activations] { ++activations; };
    for (int round = 1; round <= 2; ++round) {
        widget.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
        EXPECT_EQ(activations, round);
        elsewhere.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
        EXPECT_EQ(activations, round);
    }
}

}  // namespace
