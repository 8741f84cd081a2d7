// Arranging on Qt: the mouse held on one button and let go over another, within the window,
// as the shared drag rule has it, with the pointer and the target drawn meanwhile.
#include <QApplication>
#include <QCheckBox>
#include <QTest>

#include <vector>

#include "tests/support/GuiTest.h"
#include "toolkit/qt/QtCommandButton.h"

namespace {

using toolkit::Side;
using toolkit::qt::QtCommandButton;

// Fixture with two buttons and a check box in one row of a 400 by 100 window. The buttons'
// handlers write what reaches them into m_events as short texts, so a test compares the whole
// sequence and also notices a handler that ran when it should not have.
class QtCommandButtonArrangeTest : public support::GuiTest {
protected:
    QtCommandButtonArrangeTest() {
        m_window.resize(400, 100);
        m_first.setGeometry(10, 10, 80, 40);
        m_second.setGeometry(110, 10, 80, 40);
        m_box.setGeometry(210, 10, 80, 40);
        for (QtCommandButton* button : {&m_first, &m_second}) {
            button->onClick = [this, button] { m_events.push_back(nameOf(*button) + " click"); };
            // Reads m_arranging at each call, so a test can switch dragging off after the fixture
            // is built.
            button->mayBeDragged = [this] { return m_arranging; };
            button->onDraggedOnto = [this, button](const toolkit::CommandButton& target) {
                // The cast to a reference throws std::bad_cast if the target is not a
                // QtCommandButton, so a wrong target cannot pass as a name.
                m_events.push_back(nameOf(*button) + " onto " +
                                   nameOf(dynamic_cast<const QtCommandButton&>(target)));
            };
            button->onMoveKey = [this, button](Side side) {
                m_events.push_back(nameOf(*button) + (side == Side::Left ? " left" : " right"));
            };
        }
        m_window.show();
        settle();
    }

    std::string nameOf(const QtCommandButton& button) const {
        return &button == &m_first ? "first" : "second";
    }

    // Presses the first button, moves past the drag distance to the point in the window and
    // lets go there, pressing Escape first where asked.
    void dragTo(QPoint inWindow, bool escapeFirst = false) {
        // In the button's own coordinates; the button sits at (10, 10), so this is (30, 30) in the
        // window.
        const QPoint start(20, 20);
        QTest::mousePress(&m_first, Qt::LeftButton, {}, start);
        QTest::mouseMove(&m_first, start + QPoint(QApplication::startDragDistance() + 2, 0));
        // All events go to the first button, as Qt keeps sending moves and the release to the
        // widget that was pressed. The point must therefore be in its coordinates: (150, 30) in
        // the window becomes (140, 20).
        const QPoint there = m_first.mapFrom(&m_window, inWindow);
        QTest::mouseMove(&m_first, there);
        // Taken before Escape and the release, since either may end the drag and its pointer.
        // Without an override cursor the arrow stands for "no drag".
        m_cursorWhileDragging = QApplication::overrideCursor() != nullptr
                                    ? QApplication::overrideCursor()->shape()
                                    : Qt::ArrowCursor;
        if (escapeFirst) {
            QTest::keyClick(&m_first, Qt::Key_Escape);
        }
        QTest::mouseRelease(&m_first, Qt::LeftButton, {}, there);
    }

    // Declared before its children so that it is destroyed after them; a parent destroyed first
    // would delete these members itself.
    QWidget m_window;
    QtCommandButton m_first{&m_window};
    QtCommandButton m_second{&m_window};
    QCheckBox m_box{&m_window};
    bool m_arranging = true;
    std::vector<std::string> m_events;
    Qt::CursorShape m_cursorWhileDragging = Qt::ArrowCursor;
};

TEST_F(QtCommandButtonArrangeTest, ADragOntoAnotherButtonReachesTheRuleAndNoClickHappens) {
    dragTo(QPoint(150, 30));
    EXPECT_EQ(m_events, std::vector<std::string>{"first onto second"});
    EXPECT_EQ(m_cursorWhileDragging, Qt::DragMoveCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the move pointer stayed";
    EXPECT_FALSE(m_first.isDown());
}

TEST_F(QtCommandButtonArrangeTest, ReleasesElsewhereAndEscapeChangeNothingAndClickNothing) {
    struct Case {
        const char* what;
        QPoint at;
        bool escapeFirst;
    };
    const std::vector<Case> cases = {
        {"on the dragged button itself", QPoint(50, 30), false},
        {"on the check box", QPoint(250, 30), false},
        {"outside the window", QPoint(600, 300), false},
        {"on the other button after Escape", QPoint(150, 30), true},
    };
    // The cases share one window, so a pointer or a drag left over from one would show in the
    // next.
    for (const Case& c : cases) {
        m_events.clear();
        dragTo(c.at, c.escapeFirst);
        EXPECT_EQ(m_events, std::vector<std::string>()) << c.what;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.what;
    }
}

TEST_F(QtCommandButtonArrangeTest, AClickStaysAClickAndNothingDragsWhileTheRuleSaysNo) {
    QTest::mouseClick(&m_first, Qt::LeftButton);
    // A hand that shakes a little, within the drag distance, still clicks.
    QTest::mousePress(&m_first, Qt::LeftButton, {}, QPoint(20, 20));
    // One pixel each way is a Manhattan distance of 2, well under Qt's default drag distance of
    // 10.
    QTest::mouseMove(&m_first, QPoint(21, 21));
    QTest::mouseRelease(&m_first, Qt::LeftButton, {}, QPoint(21, 21));
    EXPECT_EQ(m_events, (std::vector<std::string>{"first click", "first click"}));

    m_arranging = false;
    m_events.clear();
    // The same gesture that gives "first onto second" while m_arranging is true.
    dragTo(QPoint(150, 30));
    EXPECT_EQ(m_events, std::vector<std::string>());
    EXPECT_EQ(m_cursorWhileDragging, Qt::ArrowCursor);
}

TEST_F(QtCommandButtonArrangeTest, CtrlArrowsReachTheFocusedButtonAndPlainArrowsDoNot) {
    m_second.setFocus();
    QTest::keyClick(&m_second, Qt::Key_Left, Qt::ControlModifier);
    QTest::keyClick(&m_second, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(&m_second, Qt::Key_Right);
    // Ctrl must be the only modifier: with Shift added, no third event is expected.
    QTest::keyClick(&m_second, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(m_events, (std::vector<std::string>{"second left", "second right"}));
}

}  // namespace
