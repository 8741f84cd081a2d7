#include <QCoreApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <filesystem>

#include "tests/editing/EditingTest.h"
#include "tests/support/Marker.h"
#include "tests/support/RecordBytes.h"
#include "toolkit/WindowToolkit.h"

namespace editing_test {

namespace {

using support::Marker;
using support::RecordBytes;
using support::ScratchDirectory;

class EditChainTest : public EditingTest {};

TEST_F(EditChainTest, EditingASlotStoresPathAndNameAndTheButtonThenLaunchesIt) {
    ScratchDirectory::writeScript("probe", "echo ran > launched");
    QWidget& chooser = openChooser(3, "Form15");
    EXPECT_TRUE(chooser.isVisible());
    EXPECT_EQ(chooser.windowTitle(), "Edit Vornic Button");
    EXPECT_TRUE(editBox().isChecked());

    click(button(chooser, "Command2"));
    settle();
    QWidget& picker = topLevel("Form4");
    EXPECT_TRUE(picker.isVisible());
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_FALSE(bar().isVisible());

    picker.close();  // as a window manager's close shortcut would: it has no effect
    EXPECT_TRUE(picker.isVisible());
    clickItem(list(picker, "File1"), "probe");
    const std::string path = (m_directory.path() / "probe").string();
    EXPECT_EQ(textBox(picker, "Text1").text().toStdString(), path);
    EXPECT_FALSE(textBox(picker, "Text1").isVisible());
    click(button(picker, "Command1"));
    settle();
    EXPECT_EQ(recordBytes(13, path.size() + 2), RecordBytes::field(path));
    QWidget& nameDialog = topLevel("Form16");
    EXPECT_TRUE(nameDialog.isVisible());
    EXPECT_FALSE(picker.isVisible());
    EXPECT_FALSE(bar().isVisible());

    QTest::keyClicks(&textBox(nameDialog, "Text1"), " My probe ");
    click(button(nameDialog, "Command1"));
    settle();
    EXPECT_EQ(recordBytes(5, 12), RecordBytes::field(" My probe "));
    EXPECT_FALSE(nameDialog.isVisible());
    EXPECT_TRUE(bar().isVisible());
    EXPECT_EQ(slotButton(3).text(), " My probe ");
    EXPECT_FALSE(editBox().isChecked());

    click(slotButton(3));
    EXPECT_EQ(Marker::waitFor("launched"), "ran\n");
    settle();
    EXPECT_TRUE(bar().isMinimized());
}

// Return and Enter press the focused button, and Return in the name box is the dialog's OK.
TEST_F(EditChainTest, TheKeysCarryAnEditThroughToTheBar) {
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
    EXPECT_EQ(m_store.readPath(store::SlotNumber(4)).value_or("?"),
              (m_directory.path() / "tool").string());
}

TEST_F(EditChainTest, AnotherEditOfTheSameSlotShowsWhatWasTypedAndPickedLastTime) {
    ScratchDirectory::writeFile("first", "");
    for (const char* name : {"Editor", "Editor, again"}) {
        click(button(openChooser(1, "Form12"), "Command2"));
        settle();
        QWidget& picker = topLevel("Form2");
        if (std::string(name) == "Editor") {
            clickItem(list(picker, "File1"), "first");
        }
        click(button(picker, "Command1"));  // the second time without a file click
        settle();
        QWidget& nameDialog = topLevel("Form10");
        QLineEdit& text = textBox(nameDialog, "Text1");
        if (std::string(name) != "Editor") {
            EXPECT_EQ(text.text(), "Editor");
        }
        text.setText(name);
        click(button(nameDialog, "Command1"));
        settle();
    }
    const std::string path = (m_directory.path() / "first").string();
    EXPECT_EQ(m_store.readPath(store::SlotNumber(1)).value_or("?"), path);
    EXPECT_EQ(m_store.loadName(store::SlotNumber(1)).value_or("?"), "Editor, again");
    EXPECT_EQ(slotButton(1).text(), "Editor, again");
}

TEST_F(EditChainTest, AnEmptyNameAndAnEmptyPathAreStoredAsEmptyFields) {
    click(button(openChooser(8, "Form26"), "Command2"));
    settle();
    click(button(topLevel("Form9"), "Command1"));  // no file clicked on first use
    settle();
    click(button(topLevel("Form21"), "Command1"));
    settle();
    EXPECT_EQ(recordBytes(18, 2), std::string(2, '\0'));
    EXPECT_EQ(recordBytes(10, 2), std::string(2, '\0'));
    EXPECT_EQ(slotButton(8).text(), "");
    click(slotButton(8));  // launches nothing
    settle();
    EXPECT_FALSE(bar().isMinimized());
}

TEST_F(EditChainTest, ChoosersAreModelessAndOneEditLeavesTheOthersOpen) {
    QWidget& first = openChooser(2, "Form13");
    QWidget& second = openChooser(5, "Form23");
    EXPECT_TRUE(first.isVisible());
    EXPECT_TRUE(second.isVisible());
    EXPECT_TRUE(bar().isVisible());

    click(button(second, "Command2"));
    settle();
    EXPECT_TRUE(first.isVisible());
    EXPECT_FALSE(second.isVisible());
    EXPECT_TRUE(topLevel("Form6").isVisible());
}

TEST_F(EditChainTest, ClosingAChooserChangesNothing) {
    QWidget& chooser = openChooser(4, "Form22");
    chooser.close();
    settle();
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_TRUE(editBox().isChecked());
    EXPECT_EQ(std::filesystem::file_size("C12323.txt"), 0u);
    EXPECT_EQ(&openChooser(4, "Form22"), &chooser);  // the same instance, shown again
}

TEST_F(EditChainTest, ClearEmptiesTheSlotOnTheButtonAndInTheFile) {
    std::string file(store::SlotStore::recordOffset(19), '\0');
    ScratchDirectory::writeScript("probe", "echo ran > launched");
    file.replace(store::SlotStore::recordOffset(5), 7, RecordBytes::field("Probe"));
    const std::string path = RecordBytes::field((m_directory.path() / "probe").string());
    file.replace(store::SlotStore::recordOffset(13), path.size(), path);
    ScratchDirectory::writeFile("C12323.txt", file);

    QWidget& chooser = openChooser(3, "Form15");
    click(button(chooser, "Command1"));
    settle();
    EXPECT_EQ(slotButton(3).text(), QString(20, ' '));
    EXPECT_FALSE(editBox().isChecked());
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_TRUE(bar().isVisible());
    file.replace(store::SlotStore::recordOffset(5), 20, std::string(20, ' '));
    file.replace(store::SlotStore::recordOffset(13), 20, std::string(20, ' '));
    EXPECT_EQ(ScratchDirectory::readFile("C12323.txt"), file);

    // After a restart the slot shows an empty caption and launches nothing.
    restart();
    EXPECT_EQ(slotButton(3).text(), "");
    click(slotButton(3));
    EXPECT_TRUE(Marker::staysAbsent("launched"));
    EXPECT_FALSE(bar().isMinimized());
}

TEST_F(EditChainTest, ClosingTheBarEndsTheProgramWhateverDialogsAreOpen) {
    openChooser(1, "Form12");
    m_dialogs->showPicker(store::SlotNumber(2));
    m_dialogs->showNameDialog(store::SlotNumber(3));
    QTimer::singleShot(0, [this] { bar().close(); });
    QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });  // the bar failed to quit
    EXPECT_EQ(toolkit().run(), 0);
}

}  // namespace

}  // namespace editing_test
