/*
 * Sends key events to the controls of a shown window and checks which digits arrive at the
 * window's onDigitKey handler. The fixture's handler appends each digit to one vector, so a test
 * can check both their order and that none came twice. Keys go to a control and not to the window
 * itself, because the point is what the control lets through.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <array>
#include <memory>
#include <vector>

#include "tests/support/GuiTest.h"
#include "toolkit/ControlDesign.h"
#include "toolkit/Window.h"
#include "toolkit/WindowDesign.h"
#include "toolkit/WindowToolkit.h"

namespace {

using toolkit::ControlKind;

constexpr auto controls = std::to_array<toolkit::ControlDesign>({
    {"Command1", ControlKind::CommandButton, {120, 120, 1500, 600}, "One"},
    {"Check1", ControlKind::CheckBox, {120, 840, 1500, 300}, "Box"},
    {"Text1", ControlKind::TextBox, {1800, 120, 1500, 375}},
});

class QtWindowDigitKeyTest : public support::GuiTest {
protected:
    QtWindowDigitKeyTest()
        : m_window(toolkit().createWindow({"Digits", "Digits", {780, 1350, 4500, 1500}}, controls)),
          m_widget(dynamic_cast<QWidget&>(*m_window)) {
        m_window->onDigitKey = [this](int digit) { m_digits.push_back(digit); };
        m_window->show();
        settle();
    }

    template <typename Widget>
    Widget& control(const char* name) {
        return child<Widget>(m_widget, name);
    }

    // This must be declared before m_widget: members are initialised in order of declaration, and
    // m_widget refers to the object that this pointer owns.
    std::unique_ptr<toolkit::Window> m_window;
    QWidget& m_widget;
    std::vector<int> m_digits;
};

TEST_F(QtWindowDigitKeyTest, DigitsOnTheTopRowAndTheKeypadReachTheWindowPastButtonsAndBoxes) {
    struct Press {
        const char* control;
        Qt::Key key;
        // Qt marks keypad keys with KeypadModifier, so this is a modifier that must not stop a
        // digit.
        Qt::KeyboardModifiers modifiers;
    };
    const auto presses = std::to_array<Press>({
        {"Command1", Qt::Key_3, Qt::NoModifier},
        {"Command1", Qt::Key_5, Qt::KeypadModifier},
        {"Check1", Qt::Key_8, Qt::NoModifier},
        {"Check1", Qt::Key_0, Qt::KeypadModifier},
        {"Command1", Qt::Key_9, Qt::NoModifier},
    });
    for (const Press& press : presses) {
        QTest::keyClick(&control<QWidget>(press.control), press.key, press.modifiers);
    }
    // The vector holds the digits in the order of the presses, so a lost, doubled or reordered one
    // shows.
    EXPECT_EQ(m_digits, (std::vector<int>{3, 5, 8, 0, 9}));
}

TEST_F(QtWindowDigitKeyTest, KeysThatAreNoPlainDigitPressOrThatTheControlUsesDoNot) {
    QWidget& button = control<QWidget>("Command1");
    // With a modifier a digit is a shortcut of some kind, not the digit.
    QTest::keyClick(&button, Qt::Key_3, Qt::ControlModifier);
    // Alt with a digit is left out just as Ctrl is, and a letter is no digit at all.
    QTest::keyClick(&button, Qt::Key_3, Qt::AltModifier);
    QTest::keyClick(&button, Qt::Key_A);
    // A key held down repeats; the digit acts once.
    QTest::keyPress(&button, Qt::Key_4);
    // The last argument marks the event as an automatic repeat. The first press of 4 is noted and
    // this one is not, which leaves a single 4.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_4, Qt::NoModifier, QStringLiteral("4"), true);
    QApplication::sendEvent(&button, &repeat);
    QTest::keyRelease(&button, Qt::Key_4);
    EXPECT_EQ(m_digits, std::vector<int>{4});

    // A text box types it.
    auto& box = control<QLineEdit>("Text1");
    QTest::keyClick(&box, Qt::Key_7);
    QTest::keyClick(&box, Qt::Key_2, Qt::KeypadModifier);
    EXPECT_EQ(box.text().toStdString(), "72");
    // The 4 is left from the button; neither 7 nor 2 was added, from the top row or the keypad.
    EXPECT_EQ(m_digits, std::vector<int>{4});
}

// A digit the window takes is used up; without a handler it stays an ordinary key that Qt
// offers on, and a handler set again takes digits again.
TEST_F(QtWindowDigitKeyTest, WithoutAHandlerADigitIsAnOrdinaryKeyLeftUnused) {
    QWidget& button = control<QWidget>("Command1");
    // sendEvent returns only after delivery, and the event lives on the stack, so its accepted
    // flag can be read afterwards to tell whether anything used the key.
    const auto pressOne = [&button] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
        QApplication::sendEvent(&button, &press);
        return press.isAccepted();
    };
    EXPECT_TRUE(pressOne());
    m_window->onDigitKey = nullptr;
    // The button has no use for a 1 itself, so without a handler the event comes back unaccepted.
    EXPECT_FALSE(pressOne());
    EXPECT_EQ(m_digits, std::vector<int>{1});

    std::vector<int> later;
    m_window->onDigitKey = [&later](int digit) { later.push_back(digit); };
    EXPECT_TRUE(pressOne());
    EXPECT_EQ(later, std::vector<int>{1});
    // The first handler is really replaced: its vector still holds just the 1 from before it was
    // cleared.
    EXPECT_EQ(m_digits, std::vector<int>{1});
}

}  // namespace
