// The record file on Windows, as the dialogs meet it: names and paths in the ANSI code page,
// which Wine's C locale makes 1252, and a file that another program holds.
#include <windows.h>

#include <filesystem>
#include <vector>

#include "editing/EditingMessages.h"
#include "store/RecordFileError.h"
#include "tests/editing/WriteFailureTest.h"
#include "tests/support/RecordBytes.h"

namespace editing_test {

namespace {

using editing::EditingMessages;
using editing::StoreAction;
using platform::PathText;
using store::RecordFileError;
using Kind = RecordFileError::Kind;
using support::RecordBytes;
using support::ScratchDirectory;
namespace fs = std::filesystem;

// The last letter takes two bytes in UTF-8 (c3 a9) but one in code page 1252 (e9), so the stored
// bytes differ from the typed ones.
constexpr std::string_view cafe = "Caf\xc3\xa9";
constexpr std::string_view zhe = "\xd0\x96";  // Cyrillic, which code page 1252 lacks

using WriteFailureWindowsTest = WriteFailureTest;

TEST_F(WriteFailureWindowsTest, ANameInTheCodePageIsStoredInItsBytesAndShownAfterARestart) {
    // The bytes expected below hold for code page 1252 only, so under another one the test stops
    // here with a hint.
    ASSERT_EQ(GetACP(), 1252u) << "run under a Wine whose ANSI code page is 1252 (LC_ALL=C.UTF-8)";
    ScratchDirectory::writeFile("tool.exe", "");
    fake::FakeWindow& dialog = pickProgram("tool.exe");
    dialog.textBox("Text1").type(cafe);
    dialog.commandButton("Command1").click();
    // The field is its length, 4, in two bytes with the low one first, then one byte for each
    // letter. The size 6 is given because the literal has a zero byte in it, at which a plain C
    // string would end.
    EXPECT_EQ(recordBytes(4, 6), std::string("\x04\x00\x43\x61\x66\xe9", 6));
    EXPECT_EQ(slotButton(2).caption(), cafe);

    // After a restart the caption has to come from the file, which checks the way back from the
    // code page to UTF-8 as well.
    restart();
    EXPECT_EQ(slotButton(2).caption(), cafe);
}

TEST_F(WriteFailureWindowsTest, ANameWithACharacterTheCodePageLacksFailsVisiblyAndChangesNoByte) {
    ScratchDirectory::writeFile("tool.exe", "");
    fake::FakeWindow& dialog = pickProgram("tool.exe");
    // Taken after the picker's OK, so these bytes already contain the new path, and the checks
    // below are about the name alone.
    const std::string before = fileBytes();
    const std::vector<std::string> captionsBefore = captions();
    // Only the last letter is missing from the code page; the accented one before it could be
    // stored. One such letter is enough to refuse the whole name.
    const std::string name = "Caf\xc3\xa9 " + std::string(zhe);
    dialog.textBox("Text1").type(name);
    dialog.commandButton("Command1").click();

    EXPECT_EQ(messageOver(dialog).text,
              EditingMessages::writeFailed(RecordFileError(Kind::Unrepresentable),
                                           StoreAction::SaveName, name));
    EXPECT_EQ(fileBytes(), before);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.textBox("Text1").text(), name);

    dialog.pressMessageButton(giveUp);
    expectBackOnTheBar(dialog, captionsBefore);
    // Giving up drops the name only: the path that the picker stored earlier stays in the file.
    EXPECT_EQ(fileBytes(), before);
    restart();
    EXPECT_EQ(slotButton(2).caption(), "Old");
}

// The lists show such a name in full, but the record file cannot hold it.
TEST_F(WriteFailureWindowsTest, APathWithACharacterTheCodePageLacksIsNotStored) {
    const fs::path folder = PathText::fromUtf8(zhe);
    fs::create_directory(folder);
    ScratchDirectory::writeFile(folder / L"tool.exe", "");
    fake::FakeWindow& picker = openPicker();
    picker.folderList("Dir1").open(zhe);
    picker.fileList("File1").click("tool.exe");
    // The picker shows the path with its Cyrillic letter intact, so the failure below comes from
    // storing it and not from listing it.
    EXPECT_EQ(picker.textBox("Text1").text(), pathOf(folder / L"tool.exe"));
    picker.commandButton("Command1").click();

    EXPECT_EQ(messageOver(picker).text,
              EditingMessages::writeFailed(RecordFileError(Kind::Unrepresentable),
                                           StoreAction::SaveProgram, pathOf(folder / L"tool.exe")));
    EXPECT_EQ(fileBytes(), m_before);
    EXPECT_FALSE(m_toolkit.hasWindow("Form14"));
}

// Once the other program lets go, Try Again and OK store the name.
TEST_F(WriteFailureWindowsTest, AFileAnotherProgramHoldsIsWrittenOnceItIsLetGo) {
    ScratchDirectory::writeFile("tool.exe", "");
    fake::FakeWindow& dialog = pickProgram("tool.exe");
    const std::string before = fileBytes();
    // A share mode of 0 refuses every further open of the file while this handle is open, even
    // from the same process.
    const HANDLE held = CreateFileW(L"C12323.txt", GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    dialog.textBox("Text1").type("Tool");
    dialog.commandButton("Command1").click();
    // Nothing that could leave the test stands between here and CloseHandle, or the file would
    // stay held. That is why the message is tested for null here and not fetched with messageOver,
    // which throws.
    const std::string text = dialog.message() != nullptr ? dialog.message()->text : "";
    // A second write, straight to the store and under the same hold, yields the error with its
    // system cause, from which the expected message is built below.
    const auto refused = m_store.writeName(store::SlotNumber(2), "Tool");
    CloseHandle(held);

    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().kind(), Kind::CannotOpen);
    EXPECT_TRUE(refused.error().cause());
    EXPECT_EQ(text, EditingMessages::writeFailed(refused.error(), StoreAction::SaveName, "Tool"));
    // Read only after the handle is closed, since the hold would refuse this read too.
    EXPECT_EQ(fileBytes(), before);
    // Try Again writes nothing by itself; it leads back to the dialog, and the OK after it does
    // the write.
    dialog.pressMessageButton(tryAgain);
    dialog.commandButton("Command1").click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(slotButton(2).caption(), "Tool");
    EXPECT_EQ(m_store.loadName(store::SlotNumber(2)).value_or("?"), "Tool");
}

}  // namespace

}  // namespace editing_test
