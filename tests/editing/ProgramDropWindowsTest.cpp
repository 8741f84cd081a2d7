// Batch files and shortcuts dropped on a slot in edit mode that the bar could never start:
// refused with a message that names the cause, and nothing stored. The shortcuts are made
// through the shell's own link object.
#include <windows.h>

#include <objbase.h>

#include <filesystem>

#include "editing/EditingMessages.h"
#include "launch/DroppedProgram.h"
#include "tests/editing/EditingTest.h"
#include "tests/support/SavedShortcut.h"

namespace editing_test {

namespace {

using editing::EditingMessages;
using launch::DropRefusal;
using platform::PathText;
using support::SavedShortcut;
using support::ScratchDirectory;
using toolkit::DropAnswer;
namespace fs = std::filesystem;

class ProgramDropWindowsTest : public EditingTest {
protected:
    // COM has to be ready on the test's thread before SavedShortcut makes its first shell link;
    // the destructor pairs this with CoUninitialize.
    ProgramDropWindowsTest() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~ProgramDropWindowsTest() override { CoUninitialize(); }
};

TEST_F(ProgramDropWindowsTest, ABatchFileTheBarCouldNeverStartIsRefusedWithItsCause) {
    fs::create_directory("100%");
    ScratchDirectory::writeFile("tidy.bat", "@echo off\r\n");
    ScratchDirectory::writeFile("100%\\run.bat", "@echo off\r\n");
    SavedShortcut::save(m_directory.path() / "Tidy.lnk", m_directory.path() / "tidy.bat", L"--all");
    SavedShortcut::save(m_directory.path() / "Run.lnk", m_directory.path() / "100%\\run.bat", L"");
    // Far larger than any shortcut; the bar reads none of it.
    ScratchDirectory::writeFile("Huge.lnk", std::string(std::size_t{1024} * 1024 + 1, '\0'));
    const struct {
        fs::path file;
        DropRefusal refusal;
    } cases[] = {
        {"Huge.lnk", DropRefusal::TooLarge},
        {"Tidy.lnk", DropRefusal::BatchArguments},
        {"Run.lnk", DropRefusal::UnsafeBatchPath},
        {"100%\\run.bat", DropRefusal::UnsafeBatchPath},
    };
    editBox().click();
    const std::string before = fileBytes();
    for (const auto& c : cases) {
        const std::string file = PathText::utf8(m_directory.path() / c.file);
        SCOPED_TRACE(file);
        EXPECT_EQ(slotButton(2).drop({{file}, false}), DropAnswer::Accept) << file;
        EXPECT_NE(bar().message(), nullptr);
        if (bar().message() != nullptr) {
            EXPECT_EQ(bar().message()->text, EditingMessages::dropRefused(file, c.refusal));
            bar().pressMessageButton("OK");
        }
        EXPECT_EQ(fileBytes(), before) << file;
        EXPECT_TRUE(bar().isVisible()) << file;
        EXPECT_TRUE(isEditMode()) << file;
        EXPECT_FALSE(m_toolkit.hasWindow("Form14")) << file;
    }
}

// The picker's OK checks a batch file as a drop of it does: one that could never start is
// refused with the drop's own message, nothing is stored, and the picker stays for another.
TEST_F(ProgramDropWindowsTest, APickedBatchFileTheBarCouldNeverStartIsRefusedAsItsDropIs) {
    ScratchDirectory::writeFile("a%OS%b.bat", "@echo off\r\n");
    editBox().click();
    const std::string before = fileBytes();
    slotButton(2).drop({{PathText::utf8(m_directory.path() / "a%OS%b.bat")}, false});
    ASSERT_NE(bar().message(), nullptr);
    const std::string refusal = bar().message()->text;
    bar().pressMessageButton("OK");

    fake::FakeWindow& picker = openPicker(3, "Form15", "Form4");
    picker.fileList("File1").click("a%OS%b.bat");
    picker.commandButton("Command1").click();
    ASSERT_NE(picker.message(), nullptr);
    EXPECT_EQ(picker.message()->text, refusal);
    picker.pressMessageButton("OK");
    EXPECT_TRUE(picker.isVisible());
    EXPECT_FALSE(m_toolkit.hasWindow("Form16"));
    EXPECT_EQ(fileBytes(), before);
}

}  // namespace

}  // namespace editing_test
