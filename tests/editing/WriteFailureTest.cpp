/*
 * Checks that a name or path too long for the record file is refused without harm to the user's
 * work. The fixture writes a record file with slot 2 filled, and each test drives the fake dialogs
 * to a write that must fail, then checks the message, the windows and the file's bytes against
 * m_before. From there one test tries again until a shorter name is stored, and the other gives
 * the edit up and expects the bar back as it was.
 */
#include "tests/editing/WriteFailureTest.h"

#include <filesystem>
#include <stdexcept>

#include "editing/EditingMessages.h"
#include "store/RecordFileError.h"
#include "tests/support/RecordBytes.h"

namespace editing_test {

using support::RecordBytes;
using support::ScratchDirectory;
namespace fs = std::filesystem;

WriteFailureTest::WriteFailureTest() {
    // The file ends where record 19 would begin, so the records before it exist as zero bytes, and
    // only slot 2's name (record 4) and path (record 12) are filled in.
    std::string file(store::SlotStore::recordOffset(19), '\0');
    RecordBytes::put(file, 4, RecordBytes::field("Old"));
    RecordBytes::put(file, 12, RecordBytes::field("/old/program"));
    ScratchDirectory::writeFile("C12323.txt", file);
    // Holds only until a write succeeds; a test that stores something first has to take the bytes
    // again.
    m_before = file;
    restart();  // so that slot 2 shows its stored name
}

// Throws instead of returning null, so a missing message fails the test with the window's name and
// not with a null dereference.
const fake::FakeMessage& WriteFailureTest::messageOver(const fake::FakeWindow& window) {
    if (window.message() == nullptr) {
        throw std::logic_error(window.name() + " shows no message");
    }
    return *window.message();
}

// The file must exist in the picker's folder, as clicking an unlisted name throws. OK has stored
// the path by the time the name dialog is returned, so the file's bytes differ from those the
// constructor wrote.
fake::FakeWindow& WriteFailureTest::pickProgram(std::string_view file) {
    fake::FakeWindow& picker = openPicker();
    picker.fileList("File1").click(file);
    picker.commandButton("Command1").click();
    return window("Form14");
}

// How the user meets a write: Clear in the chooser, OK in the picker with "tool" clicked, or OK
// in the name dialog with "New" typed, after the picker stored "tool".
fake::FakeWindow& WriteFailureTest::windowFor(editing::StoreAction action) {
    switch (action) {
        case editing::StoreAction::ClearSlot:
            return openChooser(2, "Form13");
        case editing::StoreAction::SaveProgram: {
            fake::FakeWindow& picker = openPicker();
            picker.fileList("File1").click("tool");
            return picker;
        }
        // These cases leave the switch for the name dialog below, which needs a file "tool" in the
        // folder just as the picker does.
        case editing::StoreAction::SaveName:
        case editing::StoreAction::SaveDroppedProgram:
        case editing::StoreAction::SwapSlots:  // a swap is met on the bar, not in a dialog
            break;
    }
    fake::FakeWindow& dialog = pickProgram("tool");
    dialog.textBox("Text1").type("New");
    return dialog;
}

// The caller takes captionsBefore ahead of the failed write; taken afterwards, it could not show
// that the bar is unchanged.
void WriteFailureTest::expectBackOnTheBar(const fake::FakeWindow& dialog,
                                          const std::vector<std::string>& captionsBefore) {
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.message(), nullptr);
    EXPECT_TRUE(bar().isVisible());
    EXPECT_FALSE(isEditMode());
    EXPECT_EQ(captions(), captionsBefore);
}

namespace {

using editing::EditingMessages;
using editing::StoreAction;
using Buttons = std::vector<std::string>;
using Kind = store::RecordFileError::Kind;

TEST_F(WriteFailureTest, ANameTooLongToStoreKeepsTheDialogAndTheTextWhole) {
    ScratchDirectory::writeFile("tool", "");
    fake::FakeWindow& dialog = pickProgram("tool");
    // Taken again because the picker's OK has already stored the path of "tool".
    m_before = fileBytes();
    // One byte over the limit: 126 letters are stored at the end of this test, 127 are not.
    const std::string tooLong(127, 'n');
    dialog.textBox("Text1").type(tooLong);
    dialog.commandButton("Command1").click();

    const fake::FakeMessage& message = messageOver(dialog);
    EXPECT_EQ(message.title, EditingMessages::title);
    EXPECT_EQ(message.text,
              EditingMessages::writeFailed(store::RecordFileError(Kind::BadRecordLength),
                                           StoreAction::SaveName, tooLong));
    EXPECT_EQ(message.buttons, (Buttons{"Try Again", "Give Up"}));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.textBox("Text1").text(), tooLong);
    EXPECT_EQ(fileBytes(), m_before);
    EXPECT_FALSE(bar().isVisible());
    EXPECT_EQ(slotButton(2).caption(), "Old");
    EXPECT_TRUE(isEditMode());

    dialog.dismissMessage();  // counts as Try Again
    EXPECT_EQ(dialog.message(), nullptr);
    EXPECT_TRUE(dialog.isVisible());
    // The text is still too long, so OK fails a second time and brings up the message whose Try
    // Again is pressed next.
    dialog.commandButton("Command1").click();
    dialog.pressMessageButton(tryAgain);
    EXPECT_TRUE(dialog.isVisible());
    dialog.textBox("Text1").setText(std::string(126, 'n'));
    dialog.commandButton("Command1").click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(slotButton(2).caption(), std::string(126, 'n'));
    EXPECT_FALSE(isEditMode());
}

TEST_F(WriteFailureTest, APathTooLongToStoreKeepsThePickerUntilTheUserGivesUp) {
    fs::path deep = m_directory.path();
    // The folder alone has to pass 130, so the path is too long wherever the scratch directory
    // lies. Each turn adds 26 characters with the separator: a start of 40 grows to 66, 92, 118
    // and 144, and stops there.
    while (deep.native().size() <= 130) {
        deep /= "a-folder-with-a-long-name";
    }
    fs::create_directories(deep);
    ScratchDirectory::writeFile(deep / "PROGRAM.EXE", "");
    const std::vector<std::string> captionsBefore = captions();
    fake::FakeWindow& picker = openPicker();
    // The picker has to point File1 at this folder in answer, or the click on PROGRAM.EXE below
    // would throw.
    ASSERT_TRUE(picker.folderList("Dir1").setPath(platform::PathText::utf8(deep)));
    picker.fileList("File1").click("PROGRAM.EXE");
    const std::string path = platform::PathText::utf8(deep / "PROGRAM.EXE");
    picker.commandButton("Command1").click();

    EXPECT_EQ(messageOver(picker).text,
              EditingMessages::writeFailed(store::RecordFileError(Kind::BadRecordLength),
                                           StoreAction::SaveProgram, path));
    EXPECT_TRUE(picker.isVisible());
    // No write has succeeded in this test, so the constructor's bytes still serve.
    EXPECT_EQ(fileBytes(), m_before);
    EXPECT_FALSE(m_toolkit.hasWindow("Form14"));  // no name dialog yet
    EXPECT_FALSE(bar().isVisible());

    picker.pressMessageButton(giveUp);
    expectBackOnTheBar(picker, captionsBefore);
    EXPECT_EQ(fileBytes(), m_before);
    EXPECT_FALSE(m_toolkit.hasWindow("Form14"));
}

}  // namespace

}  // namespace editing_test
