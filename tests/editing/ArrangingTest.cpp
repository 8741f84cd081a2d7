// Arranging the bar in edit mode: a slot's button dragged onto another, or moved past its
// neighbour with Ctrl+Left and Ctrl+Right, changes places with it, name and program together.
#include <filesystem>
#include <string>
#include <vector>

#include "editing/EditingMessages.h"
#include "store/SlotNumber.h"
#include "tests/editing/EditingTest.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/StoredPath.h"

namespace editing_test {

namespace {

using store::SlotNumber;
using support::RecordBytes;
using support::ScratchDirectory;
using Captions = std::vector<std::string>;

// Slots 1, 2 and 4 named with programs; slot 3 cleared; slots 5 to 8 never written.
class ArrangingTest : public EditingTest {
protected:
    ArrangingTest() {
        std::string file = RecordBytes::filled(2, 'h');
        RecordBytes::put(file, 3, RecordBytes::field("One"));
        RecordBytes::put(file, 4, RecordBytes::field("Two"));
        RecordBytes::put(file, 5, std::string(20, ' '));
        RecordBytes::put(file, 6, RecordBytes::field("Four"));
        RecordBytes::put(file, 11, RecordBytes::field("/bin/one"));
        RecordBytes::put(file, 12, RecordBytes::field("/bin/two"));
        RecordBytes::put(file, 13, std::string(20, ' '));
        RecordBytes::put(file, 14, RecordBytes::field("/bin/four"));
        ScratchDirectory::writeFile("C12323.txt", file);
        m_before = file;
        restart();
        editBox().click();
    }

    // What a slot starts, by its tooltip, which reads the record file each time.
    std::string programOf(int slot) { return slotButton(slot).tooltip(); }
    fake::FakeControl* offTheBar() { return nullptr; }

    std::string m_before;
    const Captions m_captionsBefore = {"One", "Two", "", "Four", "", "", "", ""};
};

TEST_F(ArrangingTest, ADragOntoAnotherSlotSwapsNameAndProgramAndEditModeStaysOn) {
    ASSERT_EQ(captions(), m_captionsBefore);
    const std::string oneStarts = programOf(1);
    const std::string fourStarts = programOf(4);

    // While dragging, the slot under the pointer shows that it would take the place; the
    // dragged slot itself and the check box would not.
    const toolkit::ButtonDragLook overFour = slotButton(1).holdAndMoveOver(&slotButton(4));
    EXPECT_TRUE(overFour.dragging);
    EXPECT_EQ(overFour.target, &slotButton(4));
    EXPECT_EQ(slotButton(1).holdAndMoveOver(&slotButton(1)).target, nullptr);
    EXPECT_EQ(slotButton(1).holdAndMoveOver(&editBox()).target, nullptr);
    EXPECT_TRUE(slotButton(1).holdAndMoveOver(offTheBar()).dragging);
    slotButton(1).holdAndMoveOver(&slotButton(4));
    slotButton(1).letGoOver(&slotButton(4));

    EXPECT_EQ(captions(), (Captions{"Four", "Two", "", "One", "", "", "", ""}));
    EXPECT_EQ(programOf(1), fourStarts.substr(0, fourStarts.find('\n')) + "\nKey 1");
    EXPECT_EQ(programOf(4), oneStarts.substr(0, oneStarts.find('\n')) + "\nKey 4");
    EXPECT_EQ(support::StoredPath::read(m_store, SlotNumber(4)).value_or("?"), "/bin/one");
    EXPECT_EQ(m_store.loadName(SlotNumber(1)).value_or("?"), "Four");
    EXPECT_TRUE(isEditMode());
    EXPECT_FALSE(m_toolkit.hasWindow("Form12")) << "a chooser opened";
    EXPECT_FALSE(m_toolkit.hasWindow("Form22")) << "a chooser opened";
    EXPECT_EQ(bar().focusedControl(), "Command4");

    // Several swaps in a row, and back again: the file is as it was, byte for byte.
    slotButton(4).dragOnto(&slotButton(1));
    EXPECT_EQ(captions(), m_captionsBefore);
    EXPECT_EQ(fileBytes(), m_before);
}

// A never-written or cleared slot swaps like any other: the program moves there, and the
// slot it came from becomes what the other was.
TEST_F(ArrangingTest, EmptySlotsSwapLikeAnyOther) {
    slotButton(2).dragOnto(&slotButton(8));
    EXPECT_EQ(captions(), (Captions{"One", "", "", "Four", "", "", "", "Two"}));
    EXPECT_EQ(support::StoredPath::read(m_store, SlotNumber(8)).value_or("?"), "/bin/two");
    EXPECT_EQ(support::StoredPath::read(m_store, SlotNumber(2)).value_or("?"), "");

    slotButton(3).dragOnto(&slotButton(1));  // from the cleared slot
    EXPECT_EQ(slotButton(3).caption(), "One");
    EXPECT_EQ(slotButton(1).caption(), "");
    EXPECT_EQ(support::StoredPath::read(m_store, SlotNumber(3)).value_or("?"), "/bin/one");
    EXPECT_FALSE(support::StoredPath::read(m_store, SlotNumber(1)).has_value())
        << "slot 1 is cleared now";
}

TEST_F(ArrangingTest, ReleasesAnywhereButOnAnotherSlotChangeNothingAndOpenNoChooser) {
    struct ReleaseCase {
        const char* what;
        std::function<void()> drag;
    };
    const std::vector<ReleaseCase> cases = {
        {"on the dragged slot itself", [&] { slotButton(1).dragOnto(&slotButton(1)); }},
        {"on the check box", [&] { slotButton(1).dragOnto(&editBox()); }},
        {"off the bar", [&] { slotButton(1).dragOnto(offTheBar()); }},
        {"on another slot after Escape",
         [&] {
             slotButton(1).holdAndMoveOver(&slotButton(4));
             bar().pressEscape();
             EXPECT_FALSE(slotButton(1).holdAndMoveOver(&slotButton(4)).dragging);
             slotButton(1).letGoOver(&slotButton(4));
         }},
    };
    for (const ReleaseCase& c : cases) {
        c.drag();
        EXPECT_EQ(captions(), m_captionsBefore) << c.what;
        EXPECT_EQ(fileBytes(), m_before) << c.what;
        EXPECT_FALSE(m_toolkit.hasWindow("Form12")) << c.what << ": a chooser opened";
        EXPECT_EQ(bar().message(), nullptr) << c.what;
        EXPECT_TRUE(isEditMode()) << c.what;
    }

    // A press and release without moving is still a click, which opens the chooser.
    slotButton(1).click();
    EXPECT_TRUE(window("Form12").isVisible());
}

TEST_F(ArrangingTest, OutsideEditModeNothingIsDraggedOrMoved) {
    editBox().click();
    EXPECT_FALSE(slotButton(1).holdAndMoveOver(&slotButton(4)).dragging);
    slotButton(1).letGoOver(&slotButton(4));
    bar().giveFocus("Command2");
    bar().pressCtrlArrow(toolkit::Side::Right);
    EXPECT_EQ(captions(), m_captionsBefore);
    EXPECT_EQ(fileBytes(), m_before);
}

// The focus goes with the moved button, so that a run of presses carries it along; at either
// end of the row there is no neighbour to swap with.
TEST_F(ArrangingTest, CtrlArrowsSwapTheFocusedSlotWithItsNeighbourAndTheFocusFollows) {
    bar().giveFocus("Command2");
    bar().pressCtrlArrow(toolkit::Side::Right);
    EXPECT_EQ(captions(), (Captions{"One", "", "Two", "Four", "", "", "", ""}));
    EXPECT_EQ(bar().focusedControl(), "Command3");
    bar().pressCtrlArrow(toolkit::Side::Right);
    EXPECT_EQ(captions(), (Captions{"One", "", "Four", "Two", "", "", "", ""}));
    EXPECT_EQ(bar().focusedControl(), "Command4");
    EXPECT_EQ(support::StoredPath::read(m_store, SlotNumber(4)).value_or("?"), "/bin/two");
    EXPECT_TRUE(slotButton(4).tooltip().ends_with("\nKey 4"));

    bar().giveFocus("Command1");
    bar().pressCtrlArrow(toolkit::Side::Left);
    EXPECT_EQ(bar().focusedControl(), "Command1");
    bar().giveFocus("Command8");
    bar().pressCtrlArrow(toolkit::Side::Right);
    EXPECT_EQ(bar().focusedControl(), "Command8");
    EXPECT_EQ(captions(), (Captions{"One", "", "Four", "Two", "", "", "", ""}));
    EXPECT_TRUE(isEditMode());
}

// A second bar started in the same folder shows the new order once its watch of the file
// tells it of the change.
TEST_F(ArrangingTest, ASecondBarFollowsTheSwap) {
    fake::FakeToolkit otherToolkit;
    app::BarProgram other(otherToolkit);
    other.bar().show();
    fake::FakeWindow& otherBar = otherToolkit.window("Form1");
    slotButton(1).dragOnto(&slotButton(2));
    ASSERT_TRUE(otherToolkit.fileChanged(store::SlotStore::defaultPath()));
    EXPECT_EQ(otherBar.commandButton("Command1").caption(), "Two");
    EXPECT_EQ(otherBar.commandButton("Command2").caption(), "One");
}

// A file gone from the folder is not made again for a swap; the message says so.
TEST_F(ArrangingTest, ASwapWithTheFileGoneIsRefusedWithItsMessage) {
    std::filesystem::remove("C12323.txt");
    slotButton(1).dragOnto(&slotButton(2));
    const auto refused = m_store.swapSlots(SlotNumber(1), SlotNumber(2));
    ASSERT_FALSE(refused.has_value());
    ASSERT_NE(bar().message(), nullptr);
    EXPECT_EQ(bar().message()->text, editing::EditingMessages::writeFailed(
                                         refused.error(), editing::StoreAction::SwapSlots));
    EXPECT_FALSE(std::filesystem::exists("C12323.txt"));
    bar().pressMessageButton("Give Up");
    EXPECT_EQ(bar().message(), nullptr);
    EXPECT_TRUE(isEditMode());
}

}  // namespace

}  // namespace editing_test
