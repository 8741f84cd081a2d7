#include <sys/stat.h>
#include <QMessageBox>
#include <QTest>

#include <filesystem>
#include <functional>
#include <vector>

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

// A failed write keeps its window open with a message that says what happened and what was
// stored; in the picker and the name dialog it offers to try again or to give the edit up,
// and giving up brings the bar back as it was.
class WriteFailureTest : public EditingTest {
protected:
    WriteFailureTest() {
        std::string file(store::SlotStore::recordOffset(19), '\0');
        RecordBytes::put(file, 4, RecordBytes::field("Old"));
        RecordBytes::put(file, 12, RecordBytes::field("/old/program"));
        ScratchDirectory::writeFile("C12323.txt", file);
        m_before = file;
        restart();  // so that slot 2 shows its stored name
    }

    std::string fileNow() const { return ScratchDirectory::readFile("C12323.txt"); }
    QWidget& openPicker() {
        click(button(openChooser(2, "Form13"), "Command2"));
        settle();
        return topLevel("Form3");
    }
    std::vector<QString> captions() {
        std::vector<QString> all;
        for (int slot = 1; slot <= 8; ++slot) {
            all.push_back(slotButton(slot).text());
        }
        return all;
    }
    // Presses a button of the message box over the window.
    void answer(QWidget& window, const char* choice) {
        ASSERT_NE(message(window), nullptr);
        click(button(*message(window), choice));
        settle();
    }
    void expectBackOnTheBar(QWidget& dialog, const std::vector<QString>& captionsBefore) {
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(message(dialog), nullptr);
        EXPECT_TRUE(bar().isVisible());
        EXPECT_FALSE(editBox().isChecked());
        EXPECT_EQ(captions(), captionsBefore);
    }

    std::string m_before;
};

struct PlaceCase {
    const char* what;
    std::function<void(const fs::path& folder)> beforeStart;  // the bar then starts there
    std::function<void(const fs::path& folder)> whilePicking = [](const fs::path&) {};
    const char* cause;    // what the message says
    const char* notSaid;  // advice that would be wrong here
};

TEST_F(WriteFailureTest, AWriteThatKeepsFailingLetsTheUserGiveUpAndReturnToTheBar) {
    const std::vector<PlaceCase> cases = {
        {"a folder the user may not write",
         [](const fs::path& folder) {
             fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
         },
         [](const fs::path&) {},
         "The program could not be saved: C12323.txt or its folder may not be written "
         "(Permission denied). Nothing was changed.",
         "pipe"},
        {"a pipe in the record file's place",
         [](const fs::path& folder) {
             ASSERT_EQ(mkfifo((folder / "C12323.txt").c_str(), 0600), 0);
         },
         [](const fs::path&) {},
         "The program could not be saved: C12323.txt in the bar's folder is not a file but a "
         "folder, device or pipe. Nothing was changed.",
         "writable"},
        {"a folder removed after the start", [](const fs::path&) {},
         [](const fs::path& folder) { fs::remove_all(folder); },
         "The program could not be saved: the folder the bar was started in, which holds "
         "C12323.txt, no longer exists. Nothing was changed.",
         "writable"},
    };
    int number = 0;
    for (const PlaceCase& c : cases) {
        const fs::path folder = m_directory.path() / ("case" + std::to_string(++number));
        fs::create_directory(folder);
        c.beforeStart(folder);
        fs::current_path(folder);
        {
            const support::WithoutFileOverride asUser;
            restart();
            const std::vector<QString> captionsBefore = captions();
            QWidget& picker = openPicker();
            c.whilePicking(folder);

            click(button(picker, "Command1"));
            settle();
            ASSERT_NE(message(picker), nullptr) << c.what;
            const std::string text = messageText(message(picker));
            EXPECT_TRUE(text.starts_with(c.cause)) << c.what << ": " << text;
            EXPECT_FALSE(text.contains(c.notSaid)) << c.what << ": " << text;
            EXPECT_TRUE(text.ends_with("Give Up goes back to the bar; the slot stays as it was."))
                << c.what << ": " << text;

            answer(picker, "TryAgain");  // leaves the picker as it was, for another OK
            EXPECT_TRUE(picker.isVisible()) << c.what;
            EXPECT_EQ(message(picker), nullptr) << c.what;
            EXPECT_FALSE(bar().isVisible()) << c.what;
            click(button(picker, "Command1"));
            settle();
            ASSERT_NE(message(picker), nullptr) << c.what;
            EXPECT_EQ(messageText(message(picker)), text) << c.what;

            answer(picker, "GiveUp");
            expectBackOnTheBar(picker, captionsBefore);
            EXPECT_THROW(topLevel("Form14"), std::out_of_range) << c.what;
        }
        fs::current_path(m_directory.path());
        std::error_code ignored;  // the folder of the last case is gone
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    }
}

TEST_F(WriteFailureTest, ANameThatCannotBeSavedSaysThatTheProgramWasAndGivingUpKeepsTheOldName) {
    ScratchDirectory::writeFile("tool", "");
    QWidget& picker = openPicker();
    clickItem(list(picker, "File1"), "tool");
    click(button(picker, "Command1"));
    settle();
    const std::string path = (m_directory.path() / "tool").string();
    ASSERT_EQ(m_store.readPath(store::SlotNumber(2)).value_or("?"), path);
    const std::vector<QString> captionsBefore = captions();

    fs::permissions("C12323.txt", fs::perms::owner_read);
    const support::WithoutFileOverride asUser;
    QWidget& dialog = topLevel("Form14");
    textBox(dialog, "Text1").setText("New");
    click(button(dialog, "Command1"));
    settle();
    ASSERT_NE(message(dialog), nullptr);
    EXPECT_EQ(messageText(message(dialog)),
              "The name could not be saved: C12323.txt or its folder may not be written "
              "(Permission denied). The new program was saved; the name was not.\n\n"
              "Make the file and its folder writable, then choose Try Again and press OK. "
              "Give Up goes back to the bar; the button keeps its old name.");

    answer(dialog, "GiveUp");
    expectBackOnTheBar(dialog, captionsBefore);
    EXPECT_EQ(slotButton(2).text(), "Old");
    EXPECT_EQ(m_store.loadName(store::SlotNumber(2)).value_or("?"), "Old");
    EXPECT_EQ(m_store.readPath(store::SlotNumber(2)).value_or("?"), path);
}

TEST_F(WriteFailureTest, ANameTooLongToStoreKeepsTheDialogAndTheTextWhole) {
    click(button(openPicker(), "Command1"));
    settle();
    m_before = fileNow();
    QWidget& dialog = topLevel("Form14");
    const QString tooLong(127, 'n');
    textBox(dialog, "Text1").setText(tooLong);
    click(button(dialog, "Command1"));
    settle();

    ASSERT_NE(message(dialog), nullptr);
    EXPECT_EQ(messageText(message(dialog)),
              "The name could not be saved: the name is 127 bytes long, but a slot holds at most "
              "126. The new program was saved; the name was not.\n\nChoose Try Again, shorten the "
              "name and press OK. Give Up goes back to the bar; the button keeps its old name.");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(textBox(dialog, "Text1").text(), tooLong);
    EXPECT_EQ(fileNow(), m_before);
    EXPECT_FALSE(bar().isVisible());
    EXPECT_EQ(slotButton(2).text(), "Old");
    EXPECT_TRUE(editBox().isChecked());

    QTest::keyClick(message(dialog), Qt::Key_Escape);  // counts as Try Again
    settle();
    EXPECT_EQ(message(dialog), nullptr);
    EXPECT_TRUE(dialog.isVisible());
    textBox(dialog, "Text1").setText(QString(126, 'n'));
    click(button(dialog, "Command1"));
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
    QWidget& picker = openPicker();
    auto* folders = dynamic_cast<toolkit::FolderList*>(&list(picker, "Dir1"));
    ASSERT_NE(folders, nullptr);
    ASSERT_TRUE(folders->setPath(deep.string()));
    clickItem(list(picker, "File1"), "PROGRAM.EXE");
    const std::string path = (deep / "PROGRAM.EXE").string();
    click(button(picker, "Command1"));
    settle();

    ASSERT_NE(message(picker), nullptr);
    EXPECT_EQ(messageText(message(picker)),
              "The program could not be saved: the program's path is " +
                  std::to_string(path.size()) +
                  " bytes long, but a slot holds at most 126. Nothing was changed.\n\nChoose Try "
                  "Again, pick a program with a shorter path (or move it to a folder with one) "
                  "and press OK. Give Up goes back to the bar; the slot stays as it was.");
    EXPECT_TRUE(picker.isVisible());
    EXPECT_EQ(fileNow(), m_before);
    EXPECT_THROW(topLevel("Form14"), std::out_of_range);  // no name dialog yet
    EXPECT_FALSE(bar().isVisible());
}

// The chooser has a close box, so its message offers no choice.
TEST_F(WriteFailureTest, AClearThatFailsLeavesTheChooserTheBarAndTheFileAsTheyWere) {
    fs::permissions("C12323.txt", fs::perms::owner_read);
    const support::WithoutFileOverride asUser;

    QWidget& chooser = openChooser(2, "Form13");
    click(button(chooser, "Command1"));
    settle();
    ASSERT_NE(message(chooser), nullptr);
    EXPECT_EQ(messageText(message(chooser)),
              "The slot could not be cleared: C12323.txt or its folder may not be written "
              "(Permission denied). Nothing was changed.\n\nMake the file and its folder "
              "writable, then click Clear again.");
    EXPECT_EQ(message(chooser)->findChild<QPushButton*>("GiveUp"), nullptr);
    EXPECT_TRUE(chooser.isVisible());
    EXPECT_EQ(slotButton(2).text(), "Old");
    EXPECT_TRUE(editBox().isChecked());
    EXPECT_EQ(fileNow(), m_before);
}

}  // namespace

}  // namespace editing_test
