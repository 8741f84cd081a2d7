/*
 * Drives a command button in a shown window with synthetic mouse and key events and counts how
 * often its onClick runs. The fixture's handler also notes whether the button was still down at
 * that moment, which is how a test sees that a click is handled before the release takes effect.
 * An event filter counts paint events separately, so that another test can tell that a held button
 * is redrawn.
 */
#include <QTest>

#include "tests/support/GuiTest.h"
#include "toolkit/qt/QtCommandButton.h"

namespace {

using toolkit::qt::QtCommandButton;

// Counts the times a widget is drawn.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }

    int paints = 0;

protected:
    // Returning false passes the event on, so the widget still paints while it is being counted.
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

class QtCommandButtonClickTest : public support::GuiTest {
protected:
    QtCommandButtonClickTest() {
        m_window.resize(200, 100);
        m_button.setGeometry(10, 10, 80, 40);
        // The down state has to be sampled inside the handler, because the button is up again by
        // the time mouseClick returns.
        m_button.onClick = [this] {
            ++m_clicks;
            m_downWhenClicked = m_button.isDown();
        };
        m_window.show();
        settle();
    }

    QWidget m_window;
    QtCommandButton m_button{&m_window};
    int m_clicks = 0;
    bool m_downWhenClicked = false;
};

TEST_F(QtCommandButtonClickTest, AMouseClickIsHandledOnceBeforeTheButtonIsDrawnReleased) {
    QTest::mouseClick(&m_button, Qt::LeftButton);
    EXPECT_EQ(m_clicks, 1);
    // Still down: the click's work came before the redraw as released.
    EXPECT_TRUE(m_downWhenClicked);
    EXPECT_FALSE(m_button.isDown());

    QTest::mouseClick(&m_button, Qt::LeftButton);
    EXPECT_EQ(m_clicks, 2);
}

TEST_F(QtCommandButtonClickTest, KeysAndCodeStillClickOnceAndAReleaseElsewhereNotAtAll) {
    m_button.setFocus();
    QTest::keyClick(&m_button, Qt::Key_Space);
    EXPECT_EQ(m_clicks, 1);
    m_button.click();
    EXPECT_EQ(m_clicks, 2);

    // The button is 80 by 40, so a release at (150, 30) in its own coordinates falls to the right
    // of it and the count stays at 2.
    QTest::mousePress(&m_button, Qt::LeftButton);
    QTest::mouseRelease(&m_button, Qt::LeftButton, {}, QPoint(150, 30));
    EXPECT_EQ(m_clicks, 2);
    QTest::mousePress(&m_button, Qt::RightButton);
    QTest::mouseRelease(&m_button, Qt::RightButton);
    EXPECT_EQ(m_clicks, 2);
}

// The area that takes the click is worked out at the press; a button that changes its size
// while held takes the release by its size then.
TEST_F(QtCommandButtonClickTest, AReleaseCountsByTheButtonsSizeAtTheRelease) {
    const QPoint inside(10, 10);
    const QPoint beyondTheFirstSize(120, 20);
    // x = 120 lies outside a width of 80 but inside 160, so the same release point counts after
    // the button grows and not after it shrinks back.
    QTest::mousePress(&m_button, Qt::LeftButton, {}, inside);
    m_button.resize(160, 40);
    QTest::mouseRelease(&m_button, Qt::LeftButton, {}, beyondTheFirstSize);
    EXPECT_EQ(m_clicks, 1);

    QTest::mousePress(&m_button, Qt::LeftButton, {}, inside);
    m_button.resize(80, 40);
    QTest::mouseRelease(&m_button, Qt::LeftButton, {}, beyondTheFirstSize);
    EXPECT_EQ(m_clicks, 1);
}

TEST_F(QtCommandButtonClickTest, ThePressedLookIsStillDrawn) {
    const PaintCounter counter(m_button);
    QTest::mousePress(&m_button, Qt::LeftButton);
    settle();
    EXPECT_TRUE(m_button.isDown());
    EXPECT_GE(counter.paints, 1);
    QTest::mouseRelease(&m_button, Qt::LeftButton);
    EXPECT_EQ(m_clicks, 1);
}

}  // namespace
