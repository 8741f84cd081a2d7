// The ways out of an edit that store nothing more: Escape, or the window manager's close
// shortcut, in the picker and the name dialog, and an OK in the picker with nothing picked.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editing/EditingMessages.h"
#include "tests/editing/EditingTest.h"
#include "tests/support/LaunchProbe.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/StoredPath.h"

namespace editing_test {

namespace {

using support::RecordBytes;
using support::ScratchDirectory;

// Slot 1 holds "Old" and its program; the folder holds another program to pick.
class LeavingAnEditTest : public EditingTest {
protected:
    LeavingAnEditTest() {
        std::string file(store::SlotStore::recordOffset(19), '\0');
        RecordBytes::put(file, 3, RecordBytes::field("Old"));
        RecordBytes::put(file, 11, RecordBytes::field(pathOf("old-program")));
        ScratchDirectory::writeFile("C12323.txt", file);
        ScratchDirectory::writeFile("new-program", "");
        m_before = file;
        restart();
    }

    fake::FakeWindow& openPicker() { return EditingTest::openPicker(1, "Form12", "Form2"); }

    void expectBackOnTheBarWithOldName() {
        EXPECT_TRUE(bar().isVisible());
        EXPECT_FALSE(isEditMode());
        EXPECT_EQ(slotButton(1).caption(), "Old");
        EXPECT_FALSE(window("Form2").isVisible());
    }

    struct Way {
        const char* name;
        std::function<void(fake::FakeWindow&)> leave;
    };
    const Way m_ways[2] = {
        {"Escape", [](fake::FakeWindow& window) { window.pressEscape(); }},
        {"Alt+F4", [](fake::FakeWindow& window) { window.pressAltF4(); }},
    };

    std::string m_before;
};

// Whatever was picked, the file stays byte for byte as it was.
TEST_F(LeavingAnEditTest, LeavingThePickerEndsTheEditAndStoresNothing) {
    for (const Way& way : m_ways) {
        fake::FakeWindow& picker = openPicker();
        picker.fileList("File1").click("new-program");
        way.leave(picker);
        expectBackOnTheBarWithOldName();
        EXPECT_EQ(fileBytes(), m_before) << way.name;
        EXPECT_FALSE(m_toolkit.hasWindow("Form10")) << way.name;
    }
    // The picker keeps what it held, and a later OK stores it.
    fake::FakeWindow& picker = openPicker();
    EXPECT_EQ(picker.textBox("Text1").text(), pathOf("new-program"));
}

// The program is stored by the picker's OK; leaving the name dialog keeps it and the old name,
// as Give Up after a failed OK does, and the dialog keeps what was typed.
TEST_F(LeavingAnEditTest, LeavingTheNameDialogKeepsTheNewProgramAndTheOldName) {
    for (const Way& way : m_ways) {
        fake::FakeWindow& picker = openPicker();
        picker.fileList("File1").click("new-program");
        picker.commandButton("Command1").click();
        fake::FakeWindow& nameDialog = window("Form10");
        nameDialog.textBox("Text1").setText("");
        nameDialog.textBox("Text1").type("Not wanted");
        way.leave(nameDialog);

        expectBackOnTheBarWithOldName();
        EXPECT_FALSE(nameDialog.isVisible()) << way.name;
        EXPECT_EQ(support::StoredPath::read(m_store, store::SlotNumber(1)).value_or("?"),
                  pathOf("new-program"));
        EXPECT_EQ(m_store.loadName(store::SlotNumber(1)).value_or("?"), "Old") << way.name;
        EXPECT_EQ(nameDialog.textBox("Text1").text(), "Not wanted") << way.name;
    }
}

TEST_F(LeavingAnEditTest, LeavingTheNameDialogAfterADropKeepsTheDroppedProgram) {
    const std::string probe = platform::PathText::utf8(support::LaunchProbe::make("probe"));
    editBox().click();
    slotButton(1).drop({{probe}, false});
    fake::FakeWindow& nameDialog = window("Form10");
    ASSERT_TRUE(nameDialog.isVisible());
    nameDialog.pressEscape();
    EXPECT_TRUE(bar().isVisible());
    EXPECT_FALSE(isEditMode());
    EXPECT_EQ(slotButton(1).caption(), "Old");
    EXPECT_EQ(support::StoredPath::read(m_store, store::SlotNumber(1)).value_or("?"), probe);
    EXPECT_EQ(m_store.loadName(store::SlotNumber(1)).value_or("?"), "Old");
}

// An OK with nothing picked would store the empty path and leave the slot launching nothing.
TEST_F(LeavingAnEditTest, OkWithNothingPickedSaysSoAndStoresNothing) {
    fake::FakeWindow& picker = openPicker();
    picker.commandButton("Command1").click();

    ASSERT_NE(picker.message(), nullptr);
    EXPECT_EQ(picker.message()->title, editing::EditingMessages::title);
    EXPECT_EQ(picker.message()->text, editing::EditingMessages::nothingPicked);
    EXPECT_EQ(picker.message()->buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(fileBytes(), m_before);
    EXPECT_TRUE(picker.isVisible());
    EXPECT_FALSE(bar().isVisible());
    EXPECT_TRUE(isEditMode());
    EXPECT_FALSE(m_toolkit.hasWindow("Form10"));

    // Either way on works from there.
    picker.pressMessageButton("OK");
    picker.pressEscape();
    expectBackOnTheBarWithOldName();
    EXPECT_EQ(fileBytes(), m_before);

    fake::FakeWindow& again = openPicker();
    again.fileList("File1").click("new-program");
    again.commandButton("Command1").click();
    EXPECT_EQ(again.message(), nullptr);
    EXPECT_TRUE(window("Form10").isVisible());
    EXPECT_EQ(support::StoredPath::read(m_store, store::SlotNumber(1)).value_or("?"),
              pathOf("new-program"));
}

}  // namespace

}  // namespace editing_test
