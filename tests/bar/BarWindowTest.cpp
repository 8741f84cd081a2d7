#include "bar/BarWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bar/SlotLauncher.h"
#include "store/SlotStore.h"
#include "tests/support/GuiTest.h"
#include "tests/support/Marker.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/ScratchDirectory.h"
#include "toolkit/CommandButton.h"
#include "toolkit/ProgramStarter.h"
#include "toolkit/WindowToolkit.h"

namespace {

using bar::BarWindow;
using bar::EditMode;
using store::SlotNumber;
using store::SlotStore;
using support::Marker;
using support::RecordBytes;
using support::ScratchDirectory;

class BarWindowTest : public support::GuiTest {
protected:
    ~BarWindowTest() override { m_bar.reset(); }

    void startBar() {
        m_bar = std::make_unique<BarWindow>(toolkit(), m_store, m_launcher);
        m_bar->onEditSlot = [this](SlotNumber slot) { m_choosersShown.push_back(slot.value()); };
        m_bar->show();
        settle();
    }

    QWidget& form() { return topLevel("Form1"); }
    QPushButton& slotButton(int slot) {
        return child<QPushButton>(form(), ("Command" + std::to_string(slot)).c_str());
    }
    QCheckBox& editBox() { return child<QCheckBox>(form(), "Check1"); }

    // Puts a name and a path into a record file of the given size.
    static void prepareSlot(std::string& file, int slot, std::string_view name,
                            std::string_view path) {
        RecordBytes::put(file, slot + 2, name);
        RecordBytes::put(file, slot + 10, path);
    }

    ScratchDirectory m_directory;
    const SlotStore m_store;
    const toolkit::ProgramStarter m_starter{};
    const bar::SlotLauncher m_launcher{m_store, m_starter, toolkit().launchFeedback()};
    std::unique_ptr<BarWindow> m_bar;
    std::vector<int> m_choosersShown;
};

TEST_F(BarWindowTest, FirstStartInAnEmptyDirectory) {
    startBar();
    EXPECT_EQ(form().windowTitle().toStdString(), "Vornic Bar ");
    EXPECT_TRUE(form().isVisible());
    EXPECT_EQ(form().size(), QSize(579, 84));
    EXPECT_EQ(editBox().text().toStdString(), "Check box and select a Vornic Button to edit.");
    EXPECT_FALSE(editBox().isChecked());
    for (int slot = 1; slot <= 8; ++slot) {
        EXPECT_EQ(slotButton(slot).text(), QString()) << slot;
        EXPECT_EQ(slotButton(slot).geometry(), QRect(8 + 72 * (slot - 1), 48, 57, 33)) << slot;
    }
    ASSERT_TRUE(std::filesystem::exists("C12323.txt"));
    EXPECT_EQ(std::filesystem::file_size("C12323.txt"), 0u);
    // A screen reader meets it as a window, not as a nameless filler.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&form());
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Window);
    EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), "Vornic Bar ");
}

TEST_F(BarWindowTest, CaptionsComeFromTheStoredNames) {
    std::string file(SlotStore::recordOffset(19), '\0');
    prepareSlot(file, 1, RecordBytes::field("Editor"), "");
    prepareSlot(file, 2, std::string(20, ' '), std::string(20, ' '));
    prepareSlot(file, 3, "\x7f\x00garbage", "");
    prepareSlot(file, 4, RecordBytes::field("Twenty characters!!!"), "");
    prepareSlot(file, 5, RecordBytes::field("caf\xe9"), "");
    prepareSlot(file, 6, RecordBytes::field("Über Ärger"), "");
    ScratchDirectory::writeFile("C12323.txt",
                                file.substr(0, SlotStore::recordOffset(10)) +
                                    RecordBytes::field("truncated").substr(0, 4));  // slot 8
    startBar();

    const struct {
        int slot;
        QString caption;
    } cases[] = {
        {1, "Editor"},
        {2, ""},  // cleared in an earlier run
        {3, ""},  // length beyond what a record holds
        {4, "Twenty characters!!!"},
        {5, QString("caf") + QChar::ReplacementCharacter},
        {6, "Über Ärger"},
        {7, ""},
        {8, ""},  // cut short by the end of the file
    };
    for (const auto& c : cases) {
        QPushButton& button = slotButton(c.slot);
        EXPECT_EQ(button.text(), c.caption) << c.slot;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&button);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), c.caption) << c.slot;
    }
}

// A stored name is text, not markup: "&" shows as itself, for screen readers too, and makes
// no keyboard shortcut.
TEST_F(BarWindowTest, AnAmpersandInANameIsPlainTextAndMakesNoShortcut) {
    std::string file(SlotStore::recordOffset(19), '\0');
    ScratchDirectory::writeScript("probe", "echo ran > launched");
    prepareSlot(file, 1, RecordBytes::field("&Go"),
                RecordBytes::field((m_directory.path() / "probe").string()));
    prepareSlot(file, 2, RecordBytes::field("Tom && Jerry &"), "");
    ScratchDirectory::writeFile("C12323.txt", file);
    startBar();

    for (const auto& [slot, name] : {std::pair{1, "&Go"}, std::pair{2, "Tom && Jerry &"}}) {
        EXPECT_EQ(dynamic_cast<toolkit::CommandButton&>(slotButton(slot)).caption(), name);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&slotButton(slot));
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), name);
        EXPECT_EQ(accessible->text(QAccessible::Accelerator), QString()) << name;
    }
    QApplication::setActiveWindow(&form());  // shortcuts reach the active window only
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    QTest::keyClick(&form(), Qt::Key_G, Qt::AltModifier);
    QTest::keyClick(&slotButton(3), Qt::Key_G, Qt::AltModifier);
    QTest::qWait(300);  // a shortcut presses its button after a short animation
    EXPECT_TRUE(Marker::staysAbsent("launched"));
    EXPECT_FALSE(form().isMinimized());
}

// Return and keypad Enter press the focused button, as Space does.
TEST_F(BarWindowTest, ReturnEnterAndSpacePressTheFocusedButton) {
    startBar();
    click(editBox());
    for (const auto& [slot, key, modifier] : {std::tuple{3, Qt::Key_Return, Qt::NoModifier},
                                              std::tuple{5, Qt::Key_Enter, Qt::KeypadModifier},
                                              std::tuple{6, Qt::Key_Space, Qt::NoModifier}}) {
        slotButton(slot).setFocus();
        QTest::keyClick(&slotButton(slot), key, modifier);
    }
    EXPECT_EQ(m_choosersShown, (std::vector<int>{3, 5, 6}));
}

TEST_F(BarWindowTest, FocusStartsOnTheFirstSlotAndRunsThroughTheSlotsToTheCheckBox) {
    startBar();
    EXPECT_EQ(form().focusWidget(), &slotButton(1));
    std::vector<std::string> order;
    QWidget* widget = &slotButton(1);
    do {
        if (widget->focusPolicy() & Qt::TabFocus) {
            order.push_back(widget->objectName().toStdString());
        }
        widget = widget->nextInFocusChain();
    } while (widget != &slotButton(1));
    const std::vector<std::string> expected = {"Command1", "Command2", "Command3",
                                               "Command4", "Command5", "Command6",
                                               "Command7", "Command8", "Check1"};
    EXPECT_EQ(order, expected);
}

TEST_F(BarWindowTest, EditModeOpensChoosersAndLaunchesNothing) {
    std::string file(SlotStore::recordOffset(19), '\0');
    ScratchDirectory::writeScript("probe", "echo ran > launched");
    prepareSlot(file, 3, RecordBytes::field("Probe"),
                RecordBytes::field((m_directory.path() / "probe").string()));
    ScratchDirectory::writeFile("C12323.txt", file);
    startBar();

    click(editBox());
    EXPECT_EQ(m_bar->editMode(), EditMode::On);
    click(slotButton(3));
    click(slotButton(5));
    EXPECT_EQ(m_choosersShown, (std::vector<int>{3, 5}));
    EXPECT_TRUE(editBox().isChecked());
    EXPECT_FALSE(form().isMinimized());
    EXPECT_TRUE(Marker::staysAbsent("launched"));

    click(editBox());  // unchecked by hand: the buttons launch again
    click(slotButton(3));
    EXPECT_EQ(Marker::waitFor("launched"), "ran\n");
    EXPECT_EQ(m_choosersShown.size(), 2u);
    settle();
    EXPECT_TRUE(form().isMinimized());
}

TEST_F(BarWindowTest, SlotsWithoutAProgramLaunchNothingAndLeaveTheBarAsItIs) {
    std::string file(SlotStore::recordOffset(19), '\0');
    ScratchDirectory::writeFile("notes.txt", "not a program\n");
    prepareSlot(file, 1, RecordBytes::field("Never"), RecordBytes::field(""));
    prepareSlot(file, 2, std::string(20, ' '), std::string(20, ' '));
    prepareSlot(file, 3, RecordBytes::field("Text"),
                RecordBytes::field((m_directory.path() / "notes.txt").string()));
    prepareSlot(file, 4, RecordBytes::field("Gone"), RecordBytes::field("/nonexistent/program"));
    ScratchDirectory::writeFile("C12323.txt", file.substr(0, SlotStore::recordOffset(15)));
    startBar();

    for (const int slot : {1, 2, 3, 4, 5, 8}) {
        click(slotButton(slot));
        settle();
        EXPECT_FALSE(form().isMinimized()) << slot;
        EXPECT_TRUE(form().isVisible()) << slot;
    }
    EXPECT_EQ(m_bar->editMode(), EditMode::Off);
}

TEST_F(BarWindowTest, ClosingTheBarEndsTheProgram) {
    startBar();
    QTimer::singleShot(0, [this] { form().close(); });
    QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });  // the bar failed to quit
    EXPECT_EQ(toolkit().run(), 0);
}

}  // namespace
