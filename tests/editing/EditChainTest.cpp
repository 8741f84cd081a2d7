#include <filesystem>

#include "tests/editing/EditingTest.h"
#include "tests/support/LaunchProbe.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/StoredPath.h"

namespace editing_test {

namespace {

using fake::WindowState;
using platform::PathText;
using support::LaunchProbe;
using support::RecordBytes;
using support::ScratchDirectory;

class EditChainTest : public EditingTest {};

TEST_F(EditChainTest, EditingASlotStoresPathAndNameAndTheButtonThenLaunchesIt) {
    const std::filesystem::path probe = LaunchProbe::make("probe");
    fake::FakeWindow& chooser = openChooser(3, "Form15");
    EXPECT_TRUE(chooser.isVisible());
    EXPECT_EQ(chooser.caption(), "Edit Vornic Button");
    EXPECT_TRUE(isEditMode());

    chooser.commandButton("Command2").click();
    fake::FakeWindow& picker = window("Form4");
    EXPECT_TRUE(picker.isVisible());
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_FALSE(bar().isVisible());

    picker.fileList("File1").click(PathText::utf8(probe.filename()));
    const std::string path = PathText::utf8(probe);
    EXPECT_EQ(picker.textBox("Text1").text(), path);
    EXPECT_FALSE(picker.textBox("Text1").isShown());
    picker.commandButton("Command1").click();
    // The path is in the file before a name is given. A field takes two bytes more than its text,
    // hence size + 2 here and 12 for the ten characters of the name below, whose outer spaces are
    // kept.
    EXPECT_EQ(recordBytes(13, path.size() + 2), RecordBytes::field(path));
    fake::FakeWindow& nameDialog = window("Form16");
    EXPECT_TRUE(nameDialog.isVisible());
    EXPECT_FALSE(picker.isVisible());
    EXPECT_FALSE(bar().isVisible());

    nameDialog.textBox("Text1").type(" My probe ");
    nameDialog.commandButton("Command1").click();
    EXPECT_EQ(recordBytes(5, 12), RecordBytes::field(" My probe "));
    EXPECT_FALSE(nameDialog.isVisible());
    EXPECT_TRUE(bar().isVisible());
    EXPECT_EQ(slotButton(3).caption(), " My probe ");
    EXPECT_FALSE(isEditMode());

    // This click launches because storing the name ended edit mode; otherwise it would open the
    // chooser again.
    slotButton(3).click();
    EXPECT_TRUE(LaunchProbe::waitForStart(probe).has_value());
    EXPECT_EQ(bar().state(), WindowState::Minimized);
}

// The dialogs keep what they held; the second time Return in the name box stands for OK.
TEST_F(EditChainTest, AnotherEditOfTheSameSlotShowsWhatWasTypedAndPickedLastTime) {
    ScratchDirectory::writeFile("first", "");
    for (const char* name : {"Editor", "Editor, again"}) {
        fake::FakeWindow& picker = openPicker(1, "Form12", "Form2");
        const bool firstTime = std::string_view(name) == "Editor";
        if (firstTime) {
            picker.fileList("File1").click("first");
        }
        picker.commandButton("Command1").click();  // the second time without a file click
        fake::FakeWindow& nameDialog = window("Form10");
        fake::FakeTextBox& text = nameDialog.textBox("Text1");
        if (firstTime) {
            text.type(name);
            nameDialog.commandButton("Command1").click();
        } else {
            EXPECT_EQ(text.text(), "Editor");
            text.type(", again");
            text.pressReturn();
        }
        EXPECT_FALSE(nameDialog.isVisible()) << name;
    }
    EXPECT_EQ(support::StoredPath::read(m_store, store::SlotNumber(1)).value_or("?"),
              pathOf("first"));
    EXPECT_EQ(m_store.loadName(store::SlotNumber(1)).value_or("?"), "Editor, again");
    EXPECT_EQ(slotButton(1).caption(), "Editor, again");
    EXPECT_TRUE(bar().isVisible());
}

// The name is stored as typed, even empty; the button then shows no caption but still
// starts its program.
TEST_F(EditChainTest, AnEmptyNameIsStoredAsAnEmptyFieldAndTheSlotStillLaunches) {
    const std::filesystem::path probe = LaunchProbe::make("probe");
    fake::FakeWindow& picker = openPicker(8, "Form26", "Form9");
    picker.fileList("File1").click(PathText::utf8(probe.filename()));
    picker.commandButton("Command1").click();
    window("Form21").commandButton("Command1").click();
    // An empty name is a field without text, which leaves just its two extra bytes, both zero.
    EXPECT_EQ(recordBytes(10, 2), std::string(2, '\0'));
    EXPECT_EQ(slotButton(8).caption(), "");
    slotButton(8).click();
    EXPECT_TRUE(LaunchProbe::waitForStart(probe).has_value());
    EXPECT_EQ(bar().state(), WindowState::Minimized);
}

TEST_F(EditChainTest, ChoosersAreModelessAndOneEditLeavesTheOthersOpen) {
    fake::FakeWindow& first = openChooser(2, "Form13");
    fake::FakeWindow& second = openChooser(5, "Form23");
    EXPECT_TRUE(first.isVisible());
    EXPECT_TRUE(second.isVisible());
    EXPECT_TRUE(bar().isVisible());

    second.commandButton("Command2").click();
    EXPECT_TRUE(first.isVisible());
    EXPECT_FALSE(second.isVisible());
    EXPECT_TRUE(window("Form6").isVisible());
    EXPECT_FALSE(m_toolkit.hasWindow("Form3"));  // no picker for the first chooser's slot
}

// Its close box, the window manager's close shortcut and Escape all leave it the same way.
TEST_F(EditChainTest, ClosingAChooserChangesNothing) {
    const struct {
        const char* what;
        void (fake::FakeWindow::*close)();
    } ways[] = {
        {"close box", &fake::FakeWindow::clickCloseBox},
        {"Alt+F4", &fake::FakeWindow::pressAltF4},
        {"Escape", &fake::FakeWindow::pressEscape},
    };
    for (const auto& way : ways) {
        fake::FakeWindow& chooser = openChooser(4, "Form22");
        (chooser.*way.close)();
        EXPECT_FALSE(chooser.isVisible()) << way.what;
        EXPECT_TRUE(isEditMode()) << way.what;
        EXPECT_TRUE(bar().isVisible()) << way.what;
        EXPECT_FALSE(m_toolkit.hasQuit()) << way.what;
        EXPECT_EQ(fileBytes(), "") << way.what;
        EXPECT_EQ(&openChooser(4, "Form22"), &chooser);  // the same instance, shown again
        EXPECT_TRUE(chooser.isVisible()) << way.what;
        chooser.clickCloseBox();
    }
}

TEST_F(EditChainTest, ClearEmptiesTheSlotOnTheButtonAndInTheFile) {
    std::string file(store::SlotStore::recordOffset(19), '\0');
    const std::filesystem::path probe = LaunchProbe::make("probe");
    RecordBytes::put(file, 5, RecordBytes::field("Probe"));
    RecordBytes::put(file, 13, RecordBytes::field(PathText::utf8(probe)));
    ScratchDirectory::writeFile("C12323.txt", file);
    restart();
    ASSERT_EQ(slotButton(3).caption(), "Probe");

    fake::FakeWindow& chooser = openChooser(3, "Form15");
    chooser.commandButton("Command1").click();
    EXPECT_EQ(slotButton(3).caption(), "");  // as the bar shows a cleared slot at its start
    EXPECT_FALSE(isEditMode());
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_TRUE(bar().isVisible());
    file.replace(store::SlotStore::recordOffset(5), 20, std::string(20, ' '));
    file.replace(store::SlotStore::recordOffset(13), 20, std::string(20, ' '));
    EXPECT_EQ(fileBytes(), file);

    // After a restart the slot shows an empty caption and launches nothing.
    restart();
    EXPECT_EQ(slotButton(3).caption(), "");
    slotButton(3).click();
    EXPECT_TRUE(LaunchProbe::staysUnstarted(probe));
    EXPECT_EQ(bar().state(), WindowState::Normal);
}

}  // namespace

}  // namespace editing_test
