// The record file on Windows, as the dialogs meet it: names and paths in the ANSI code page,
// which Wine's C locale makes 1252, and a file that another program holds.
#include <windows.h>

#include <filesystem>
#include <vector>

#include "tests/editing/WriteFailureTest.h"
#include "tests/support/RecordBytes.h"

namespace editing_test {

namespace {

using platform::PathText;
using support::RecordBytes;
using support::ScratchDirectory;
namespace fs = std::filesystem;

// In UTF-8 the last letter takes two bytes, c3 a9, but code page 1252 has it as the single byte
// e9. The text is thus five bytes here and four in the record file.
constexpr std::string_view cafe = "Caf\xc3\xa9";
constexpr std::string_view zhe = "\xd0\x96";  // Cyrillic, which code page 1252 lacks

using WriteFailureWindowsTest = WriteFailureTest;

TEST_F(WriteFailureWindowsTest, ANameInTheCodePageIsStoredInItsBytesAndShownAfterARestart) {
    // The byte e9 expected below holds only for this code page, so the test stops here under
    // another one.
    ASSERT_EQ(GetACP(), 1252u) << "run under a Wine whose ANSI code page is 1252 (LC_ALL=C.UTF-8)";
    ScratchDirectory::writeFile("tool.exe", "");
    fake::FakeWindow& dialog = pickProgram("tool.exe");
    dialog.textBox("Text1").type(cafe);
    dialog.commandButton("Command1").click();
    // A record starts with its length, low byte first: 04 00 for four bytes, then 43 61 66 e9. The
    // explicit size 6 is needed because the literal contains a zero byte, at which the string
    // would otherwise end.
    EXPECT_EQ(recordBytes(4, 6), std::string("\x04\x00\x43\x61\x66\xe9", 6));
    EXPECT_EQ(slotButton(2).caption(), cafe);

    // The caption above could come from memory; after a restart it must be read from the file and
    // turned back into UTF-8.
    restart();
    EXPECT_EQ(slotButton(2).caption(), cafe);
}

TEST_F(WriteFailureWindowsTest, ANameWithACharacterTheCodePageLacksFailsVisiblyAndChangesNoByte) {
    ScratchDirectory::writeFile("tool.exe", "");
    fake::FakeWindow& dialog = pickProgram("tool.exe");
    // Taken after the pick, which has already stored the new program; only the name's write must
    // leave no trace.
    const std::string before = fileBytes();
    const std::vector<std::string> captionsBefore = captions();
    // The accented letter fits the code page and the Cyrillic one does not, so a single unsuitable
    // character must be enough to refuse the whole name.
    const std::string name = "Caf\xc3\xa9 " + std::string(zhe);
    dialog.textBox("Text1").type(name);
    dialog.commandButton("Command1").click();

    EXPECT_EQ(messageOver(dialog).text,
              "The name could not be saved: the name holds a character that cannot be stored in "
              "C12323.txt. The new program was saved; the name was not.\n\nChoose Try Again, use "
              "other characters and press OK. Give Up goes back to the bar; the button keeps its "
              "old name.");
    EXPECT_EQ(fileBytes(), before);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.textBox("Text1").text(), name);

    dialog.pressMessageButton(giveUp);
    expectBackOnTheBar(dialog, captionsBefore);
    EXPECT_EQ(fileBytes(), before);
    // Shows that the old name survives in the file too, not just on the button.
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
    // The picker still shows the full path, so the character is lost neither in the lists nor in
    // the text box; it is the storing that fails.
    EXPECT_EQ(picker.textBox("Text1").text(), pathOf(folder / L"tool.exe"));
    picker.commandButton("Command1").click();

    EXPECT_EQ(messageOver(picker).text,
              "The program could not be saved: the program's path holds a character that cannot "
              "be stored in C12323.txt. Nothing was changed.\n\nChoose Try Again, pick a program "
              "whose path uses other characters and press OK. Give Up goes back to the bar; the "
              "slot stays as it was.");
    // The constructor's bytes still serve here, because the refused path would have been the first
    // thing this test stored.
    EXPECT_EQ(fileBytes(), m_before);
    EXPECT_FALSE(m_toolkit.hasWindow("Form14"));
}

// Once the other program lets go, Try Again and OK store the name.
TEST_F(WriteFailureWindowsTest, AFileAnotherProgramHoldsIsWrittenOnceItIsLetGo) {
    ScratchDirectory::writeFile("tool.exe", "");
    fake::FakeWindow& dialog = pickProgram("tool.exe");
    const std::string before = fileBytes();
    // A share mode of 0 makes other attempts to open the file fail while this handle is open. It
    // must therefore come after the pick, which writes the program, and after the bytes are read
    // for comparison.
    const HANDLE held = CreateFileW(L"C12323.txt", GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    dialog.textBox("Text1").type("Tool");
    dialog.commandButton("Command1").click();
    // The text is copied and a missing message becomes an empty string. Calling messageOver here
    // could throw before CloseHandle and leave the file locked for whatever runs next.
    const std::string text = dialog.message() != nullptr ? dialog.message()->text : "";
    CloseHandle(held);

    // Only the start is compared, up to the opening bracket; what follows it is left open.
    EXPECT_TRUE(
        text.starts_with("The name could not be saved: C12323.txt cannot be opened for "
                         "writing in this folder ("))
        << text;
    EXPECT_TRUE(text.contains("The new program was saved; the name was not.")) << text;
    EXPECT_EQ(fileBytes(), before);
    dialog.pressMessageButton(tryAgain);
    // The typed name is still in the box after Try Again, so OK alone repeats the write.
    dialog.commandButton("Command1").click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(slotButton(2).caption(), "Tool");
    EXPECT_EQ(m_store.loadName(store::SlotNumber(2)).value_or("?"), "Tool");
}

}  // namespace

}  // namespace editing_test
