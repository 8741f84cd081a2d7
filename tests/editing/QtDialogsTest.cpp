// What the dialogs owe to Qt's own widgets: the keys, Escape and a window manager's close on
// a borderless window, a single click in the folder list, the message box's buttons and
// Escape, and an event loop that ends when the bar closes.
#include <QCoreApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <filesystem>

#include "editing/EditingMessages.h"
#include "store/RecordFileError.h"
#include "tests/editing/QtEditingTest.h"
#include "tests/support/StoredPath.h"
#include "toolkit/WindowToolkit.h"

namespace editing_test {

namespace {

using support::ScratchDirectory;
namespace fs = std::filesystem;

class QtDialogsTest : public QtEditingTest {};

// Return and Enter press the focused button, and Return in the name box is the dialog's OK.
TEST_F(QtDialogsTest, TheKeysCarryAnEditThroughToTheBar) {
    ScratchDirectory::writeFile("tool", "");
    QPushButton& edit = button(openChooser(4, "Form22"), "Command2");
    edit.setFocus();
    QTest::keyClick(&edit, Qt::Key_Return);
    settle();
    QWidget& picker = topLevel("Form5");
    ASSERT_TRUE(picker.isVisible());
    clickItem(list(picker, "File1"), "tool");
    QPushButton& ok = button(picker, "Command1");
    ok.setFocus();
    QTest::keyClick(&ok, Qt::Key_Enter, Qt::KeypadModifier);
    settle();
    QWidget& nameDialog = topLevel("Form17");
    ASSERT_TRUE(nameDialog.isVisible());
    EXPECT_FALSE(picker.isVisible());

    QTest::keyClicks(&textBox(nameDialog, "Text1"), "Tool");
    QTest::keyClick(&textBox(nameDialog, "Text1"), Qt::Key_Return);
    settle();
    EXPECT_FALSE(nameDialog.isVisible());
    EXPECT_TRUE(bar().isVisible());
    EXPECT_FALSE(editBox().isChecked());
    EXPECT_EQ(slotButton(4).text(), "Tool");
    EXPECT_EQ(m_store.loadName(store::SlotNumber(4)).value_or("?"), "Tool");
    EXPECT_EQ(support::StoredPath::read(m_store, store::SlotNumber(4)).value_or("?"),
              (m_directory.path() / "tool").string());
}

// Escape reaches the dialog from whichever of its controls has the focus; a window manager's
// close shortcut counts as Escape, since a borderless dialog has no close box. Either ends
// the edit in the picker with nothing stored, and in the name dialog with the new program
// kept and the old name.
TEST_F(QtDialogsTest, EscapeOrAWindowManagersCloseLeavesTheEdit) {
    ScratchDirectory::writeFile("tool", "");
    const std::string before = ScratchDirectory::readFile("C12323.txt");
    const auto leave = [](QWidget& window, const char* control) {
        if (control == nullptr) {
            window.close();  // as a window manager's close shortcut would
        } else {
            QTest::keyClick(&child<QWidget>(window, control), Qt::Key_Escape);
        }
        settle();
    };
    const auto expectBackOnTheBar = [this](const char* how) {
        EXPECT_TRUE(bar().isVisible()) << how;
        EXPECT_FALSE(editBox().isChecked()) << how;
        EXPECT_EQ(slotButton(3).text(), "") << how;
    };
    const auto openPicker = [this]() -> QWidget& {
        click(button(openChooser(3, "Form15"), "Command2"));
        settle();
        QWidget& picker = topLevel("Form4");
        clickItem(list(picker, "File1"), "tool");
        return picker;
    };

    for (const char* control : {"File1", "Dir1", "Drive1", "Command1", (const char*)nullptr}) {
        const char* how = control != nullptr ? control : "close";
        QWidget& picker = openPicker();
        leave(picker, control);
        EXPECT_FALSE(picker.isVisible()) << how;
        expectBackOnTheBar(how);
        EXPECT_EQ(ScratchDirectory::readFile("C12323.txt"), before) << how;
    }

    for (const char* control : {"Text1", "Command1", (const char*)nullptr}) {
        const char* how = control != nullptr ? control : "close";
        click(button(openPicker(), "Command1"));
        settle();
        QWidget& nameDialog = topLevel("Form16");
        ASSERT_TRUE(nameDialog.isVisible()) << how;
        QTest::keyClicks(&textBox(nameDialog, "Text1"), "Not wanted");
        leave(nameDialog, control);
        EXPECT_FALSE(nameDialog.isVisible()) << how;
        expectBackOnTheBar(how);
        EXPECT_EQ(m_store.loadName(store::SlotNumber(3)).value_or("?"), "") << how;
        EXPECT_EQ(support::StoredPath::read(m_store, store::SlotNumber(3)).value_or("?"),
                  (m_directory.path() / "tool").string())
            << how;
    }
}

// The chooser opens with the focus on Clear every time, however the user left it, so that
// the same keys never clear a slot once and edit it the next time; Escape closes it, with
// nothing changed and edit mode still on.
TEST_F(QtDialogsTest, TheChooserOpensWithTheFocusOnClearAndEscapeClosesIt) {
    const std::string before = ScratchDirectory::readFile("C12323.txt");
    QWidget& chooser = openChooser(3, "Form15");
    EXPECT_EQ(chooser.focusWidget(), &button(chooser, "Command1"));
    QTest::keyClick(&button(chooser, "Command1"), Qt::Key_Tab);
    ASSERT_EQ(chooser.focusWidget(), &button(chooser, "Command2"));
    QTest::keyClick(&button(chooser, "Command2"), Qt::Key_Return);
    settle();
    QWidget& picker = topLevel("Form4");
    ASSERT_TRUE(picker.isVisible());
    QTest::keyClick(&child<QWidget>(picker, "File1"), Qt::Key_Escape);
    settle();
    ASSERT_TRUE(bar().isVisible());

    EXPECT_EQ(&openChooser(3, "Form15"), &chooser);
    EXPECT_EQ(chooser.focusWidget(), &button(chooser, "Command1"));
    QTest::keyClick(chooser.focusWidget(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_TRUE(editBox().isChecked());
    EXPECT_EQ(ScratchDirectory::readFile("C12323.txt"), before);
}

TEST_F(QtDialogsTest, ASingleClickSelectsAFolderAndEnterOpensIt) {
    fs::create_directory("sub");
    ScratchDirectory::writeFile("sub/inner.EXE", "");
    ScratchDirectory::writeFile("notes.txt", "");
    click(button(openChooser(1, "Form12"), "Command2"));
    settle();
    QWidget& picker = topLevel("Form2");
    QListView& folders = list(picker, "Dir1");
    QListView& files = list(picker, "File1");
    clickItem(folders, "sub");
    EXPECT_EQ(names(files), (std::vector<std::string>{"C12323.txt", "notes.txt"}));
    QTest::keyClick(&folders, Qt::Key_Return);
    EXPECT_EQ(names(files), (std::vector<std::string>{"inner.EXE"}));
    clickItem(files, "inner.EXE");
    EXPECT_EQ(textBox(picker, "Text1").text().toStdString(),
              (m_directory.path() / "sub" / "inner.EXE").string());
}

// The box's two buttons give the two answers, and Escape counts as Try Again.
TEST_F(QtDialogsTest, AFailedWriteAsksWithTryAgainAndGiveUpAndEscapeTriesAgain) {
    ScratchDirectory::writeFile("tool", "");
    click(button(openChooser(2, "Form13"), "Command2"));
    settle();
    clickItem(list(topLevel("Form3"), "File1"), "tool");
    click(button(topLevel("Form3"), "Command1"));
    settle();
    QWidget& dialog = topLevel("Form14");
    textBox(dialog, "Text1").setText(QString(127, 'n'));
    click(button(dialog, "Command1"));
    settle();
    ASSERT_NE(message(dialog), nullptr);
    auto* box = static_cast<QMessageBox*>(message(dialog));
    EXPECT_EQ(box->windowTitle().toStdString(), editing::EditingMessages::title);
    EXPECT_EQ(box->text().toStdString(),
              editing::EditingMessages::writeFailed(
                  store::RecordFileError(store::RecordFileError::Kind::BadRecordLength),
                  editing::StoreAction::SaveName, std::string(127, 'n')));
    EXPECT_EQ(button(*box, "TryAgain").text(), "Try Again");
    EXPECT_EQ(button(*box, "GiveUp").text(), "Give Up");

    QTest::keyClick(box, Qt::Key_Escape);
    settle();
    EXPECT_EQ(message(dialog), nullptr);
    EXPECT_TRUE(dialog.isVisible());
    const auto okAndAnswer = [&](const char* choice) {
        click(button(dialog, "Command1"));
        settle();
        ASSERT_NE(message(dialog), nullptr) << choice;
        click(button(*message(dialog), choice));
        settle();
        EXPECT_EQ(message(dialog), nullptr) << choice;
    };
    okAndAnswer("TryAgain");
    EXPECT_TRUE(dialog.isVisible());
    okAndAnswer("GiveUp");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(bar().isVisible());
    EXPECT_FALSE(editBox().isChecked());
}

TEST_F(QtDialogsTest, ClosingTheBarEndsTheProgramWhateverDialogsAreOpen) {
    openChooser(1, "Form12");
    m_program->dialogs().showPicker(store::SlotNumber(2));
    m_program->dialogs().showNameDialog(store::SlotNumber(3));
    QTimer::singleShot(0, [this] { bar().close(); });
    QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });  // the bar failed to quit
    EXPECT_EQ(toolkit().run(), 0);
}

}  // namespace

}  // namespace editing_test
