/*
 * Checks that announcing a launch off X11 still gives a usable sequence, with an empty startup id,
 * that can be told of the start and then destroyed.
 */
#include <memory>

#include "tests/support/GuiTest.h"
#include "toolkit/LaunchFeedback.h"
#include "toolkit/LaunchSequence.h"
#include "toolkit/WindowToolkit.h"

namespace {

using QtLaunchFeedbackTest = support::GuiTest;

// Real sequences on X11 are tried by the real-window tests.
TEST_F(QtLaunchFeedbackTest, OffX11NothingIsAnnouncedAndTheIdIsEmpty) {
    std::unique_ptr<toolkit::LaunchSequence> sequence =
        toolkit().launchFeedback().announce("Editor", "editor");
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(sequence->startupId(), "");
    sequence->started();
    sequence.reset();
    // This temporary sequence is destroyed at the end of the statement without started() ever
    // being called on it.
    EXPECT_EQ(toolkit().launchFeedback().announce("Editor", "editor")->startupId(), "");
}

}  // namespace
