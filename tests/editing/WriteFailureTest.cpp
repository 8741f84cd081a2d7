#include <QMessageBox>

#include <filesystem>

#include "tests/editing/EditingTest.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/WithoutFileOverride.h"
#include "toolkit/FolderList.h"

namespace editing_test {

namespace {

using support::RecordBytes;
using support::ScratchDirectory;
namespace fs = std::filesystem;

std::string messageText(QWidget* box) {
    return static_cast<QMessageBox*>(box)->text().toStdString();
}

// Every failed write keeps its window open with a message, and changes neither the record
// file nor the bar.
class WriteFailureTest : public EditingTest {
protected:
    WriteFailureTest() {
        std::string file(store::SlotStore::recordOffset(19), '\0');
        file.replace(store::SlotStore::recordOffset(4), 5, RecordBytes::field("Old"));
        ScratchDirectory::writeFile("C12323.txt", file);
        m_before = file;
        restart();  // so that slot 2 shows its stored name
    }

    std::string fileNow() const { return ScratchDirectory::readFile("C12323.txt"); }

    std::string m_before;
};

TEST_F(WriteFailureTest, ANameTooLongToStoreKeepsTheDialogAndTheTextWhole) {
    click(button(openChooser(2, "Form13"), "Command2"));
    settle();
    click(button(topLevel("Form3"), "Command1"));
    settle();
    m_before = fileNow();
    QWidget& dialog = topLevel("Form14");
    const QString tooLong(127, 'n');
    textBox(dialog, "Text1").setText(tooLong);
    click(button(dialog, "Command1"));
    settle();

    ASSERT_NE(message(dialog), nullptr);
    EXPECT_EQ(messageText(message(dialog)),
              "The name is 127 bytes long, but a slot holds at most 126. Please shorten it, "
              "then press OK again.");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(textBox(dialog, "Text1").text(), tooLong);
    EXPECT_EQ(fileNow(), m_before);
    EXPECT_FALSE(bar().isVisible());
    EXPECT_EQ(slotButton(2).text(), "Old");
    EXPECT_TRUE(editBox().isChecked());

    message(dialog)->close();
    textBox(dialog, "Text1").setText(QString(126, 'n'));
    click(button(dialog, "Command1"));  // OK again retries
    settle();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(slotButton(2).text(), QString(126, 'n'));
}

TEST_F(WriteFailureTest, APathTooLongToStoreKeepsThePicker) {
    fs::path deep = m_directory.path();
    while (deep.string().size() <= 130) {
        deep /= "a-folder-with-a-long-name";
    }
    fs::create_directories(deep);
    ScratchDirectory::writeFile(deep / "PROGRAM.EXE", "");
    click(button(openChooser(2, "Form13"), "Command2"));
    settle();
    QWidget& picker = topLevel("Form3");
    auto* folders = dynamic_cast<toolkit::FolderList*>(&list(picker, "Dir1"));
    ASSERT_NE(folders, nullptr);
    ASSERT_TRUE(folders->setPath(deep.string()));
    clickItem(list(picker, "File1"), "PROGRAM.EXE");
    const std::string path = (deep / "PROGRAM.EXE").string();
    click(button(picker, "Command1"));
    settle();

    ASSERT_NE(message(picker), nullptr);
    EXPECT_EQ(messageText(message(picker)),
              "The program's path is " + std::to_string(path.size()) +
                  " bytes long, but a slot holds at most 126. Please move the program to a "
                  "folder with a shorter path, pick it again, then press OK.");
    EXPECT_TRUE(picker.isVisible());
    EXPECT_FALSE(topLevel("Form3").isHidden());
    EXPECT_EQ(fileNow(), m_before);
    EXPECT_THROW(topLevel("Form14"), std::out_of_range);  // no name dialog yet
    EXPECT_FALSE(bar().isVisible());
}

TEST_F(WriteFailureTest, AReadOnlyRecordFileKeepsEveryWindowAsItWas) {
    fs::permissions("C12323.txt", fs::perms::owner_read);
    const support::WithoutFileOverride asUser;

    QWidget& chooser = openChooser(2, "Form13");
    click(button(chooser, "Command1"));
    settle();
    ASSERT_NE(message(chooser), nullptr);
    const std::string text = messageText(message(chooser));
    EXPECT_TRUE(
        text.starts_with("The slot could not be cleared: C12323.txt cannot be opened "
                         "for writing in this folder (Permission denied)."))
        << text;
    EXPECT_TRUE(chooser.isVisible());
    EXPECT_EQ(slotButton(2).text(), "Old");
    EXPECT_TRUE(editBox().isChecked());
    message(chooser)->close();

    click(button(chooser, "Command2"));
    settle();
    QWidget& picker = topLevel("Form3");
    click(button(picker, "Command1"));
    settle();
    ASSERT_NE(message(picker), nullptr);
    EXPECT_TRUE(messageText(message(picker)).starts_with("The program could not be saved"));
    EXPECT_TRUE(picker.isVisible());
    EXPECT_EQ(fileNow(), m_before);
}

}  // namespace

}  // namespace editing_test
