#include "bar/BarWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bar/BarMessages.h"
#include "bar/SlotLauncher.h"
#include "launch/ProgramStarter.h"
#include "store/SlotStore.h"
#include "tests/bar/FileWatchSuite.h"
#include "tests/support/GuiTest.h"
#include "tests/support/Marker.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/ScratchDirectory.h"
#include "toolkit/CommandButton.h"
#include "toolkit/WindowToolkit.h"

namespace {

using bar::BarMessages;
using bar::BarWindow;
using store::SlotNumber;
using store::SlotStore;
using support::Marker;
using support::RecordBytes;
using support::ScratchDirectory;

class QtBarWindowTest : public support::GuiTest {
protected:
    ~QtBarWindowTest() override { m_bar.reset(); }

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
    const launch::ProgramStarter m_starter{};
    const bar::SlotLauncher m_launcher{m_store, m_starter, toolkit().launchFeedback()};
    std::unique_ptr<BarWindow> m_bar;
    std::vector<int> m_choosersShown;
};

// A screen reader meets the bar as a window named by its title, and hears each caption as the
// button shows it, and the tooltip's text as its description: the stored text decoded, UTF-8 as
// it is and code page 1252 from a file written on Windows.
TEST_F(QtBarWindowTest, ScreenReadersHearTheTitleAndTheCaptionsAsShown) {
    std::string file(SlotStore::recordOffset(19), '\0');
    prepareSlot(file, 5, RecordBytes::field("caf\xe9"), RecordBytes::field("/opt/caf\xe9/run"));
    prepareSlot(file, 6, RecordBytes::field("Über Ärger"), RecordBytes::field("/opt/Ärger"));
    ScratchDirectory::writeFile("C12323.txt", file);
    startBar();

    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name).toStdString(), "Vornic Bar ");
    const struct {
        int slot;
        QString caption;
        std::string description;
    } cases[] = {
        {5, "café",
         BarMessages::slotProgram("/opt/café/run", bar::ProgramMark::NotFound, SlotNumber(5))},
        {6, "Über Ärger",
         BarMessages::slotProgram("/opt/Ärger", bar::ProgramMark::NotFound, SlotNumber(6))},
        {7, "", BarMessages::emptySlot(SlotNumber(7))},
    };
    for (const auto& c : cases) {
        QPushButton& button = slotButton(c.slot);
        EXPECT_EQ(button.text(), c.caption) << c.slot;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&button);
        EXPECT_NE(accessible, nullptr) << c.slot;
        if (accessible != nullptr) {
            EXPECT_EQ(accessible->text(QAccessible::Name), c.caption) << c.slot;
            EXPECT_EQ(accessible->text(QAccessible::Description).toStdString(), c.description)
                << c.slot;
        }
    }
}

// A stored name is text, not markup: "&" shows as itself, for screen readers too, and makes
// no keyboard shortcut.
TEST_F(QtBarWindowTest, AnAmpersandInANameIsPlainTextAndMakesNoShortcut) {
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

// The target of a link in the file's place is removed and made again: the bar is not the one
// to make it, and takes it up again once another program does.
TEST_F(QtBarWindowTest, ALinksTargetRemovedAndMadeAgainIsTakenUpAgain) {
    const auto captionIs = [this](int slot, const char* caption) {
        return QTest::qWaitFor([&] { return slotButton(slot).text() == caption; }, 5000);
    };
    std::filesystem::create_directory("other");
    std::string file(SlotStore::recordOffset(19), '\0');
    prepareSlot(file, 3, RecordBytes::field("Old"), "");
    ScratchDirectory::writeFile("other/real.txt", file);
    std::filesystem::create_symlink("other/real.txt", "C12323.txt");
    startBar();
    ASSERT_EQ(slotButton(3).text(), "Old");

    std::filesystem::remove("other/real.txt");
    EXPECT_TRUE(captionIs(3, ""));
    prepareSlot(file, 3, RecordBytes::field("Back"), "");
    ScratchDirectory::writeFile("other/real.txt", file);
    EXPECT_TRUE(captionIs(3, "Back"));
    ASSERT_TRUE(support::FieldWriter::write("C12323.txt", 5, "Watched"));
    EXPECT_TRUE(captionIs(3, "Watched"));
    EXPECT_TRUE(std::filesystem::is_symlink("C12323.txt"));
}

// Return and keypad Enter press the focused button, as Space does.
TEST_F(QtBarWindowTest, ReturnEnterAndSpacePressTheFocusedButton) {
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

TEST_F(QtBarWindowTest, FocusStartsOnTheFirstSlotAndRunsThroughTheSlotsToTheCheckBox) {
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

}  // namespace

namespace {

// Qt's file watch, fed by the system's notices of the file's changes.
class QtBackend : public support::GuiTest {
protected:
    static bool waitUntil(const std::function<bool()>& holds) {
        return QTest::qWaitFor(holds, 5000);
    }
    static void settleFor(std::chrono::milliseconds time) {
        settle();
        QTest::qWait(static_cast<int>(time.count()));
    }
    // Another program still holds the old file open, so it lives on without its name.
    void replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
        m_stillOpen.emplace(to);
        std::filesystem::rename(from, to);
    }

private:
    std::optional<std::ifstream> m_stillOpen;
};

}  // namespace

namespace bar_suite {
INSTANTIATE_TYPED_TEST_SUITE_P(Qt, FileWatchSuite, QtBackend);
}  // namespace bar_suite
