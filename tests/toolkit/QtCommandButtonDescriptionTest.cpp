/*
 * Checks that a command button asks its describe callback for text at the moment a tooltip or a
 * screen reader needs it. The fixture's callback returns m_description and counts its calls in
 * m_asked, so a test can change the string between two requests and expect both the new text and
 * one more call. Tooltips are raised by sending the button a help event, and descriptions are read
 * through Qt's accessible interface.
 */
#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include <string>

#include "tests/support/GuiTest.h"
#include "toolkit/qt/QtCommandButton.h"

namespace {

using toolkit::qt::QtCommandButton;

class QtCommandButtonDescriptionTest : public support::GuiTest {
protected:
    QtCommandButtonDescriptionTest() {
        m_window.resize(200, 100);
        m_button.setGeometry(10, 10, 80, 40);
        m_button.setCaption("Editor");
        m_button.describe = [this] {
            ++m_asked;
            return m_description;
        };
        m_window.show();
        settle();
    }
    // Qt's tooltip belongs to the application and not to the button, so one left showing could
    // satisfy or upset the visibility checks of the next test.
    ~QtCommandButtonDescriptionTest() override { QToolTip::hideText(); }

    // Hovering long enough: Qt sends the button a tooltip event.
    void hover() {
        // sendEvent delivers the event before it returns, so the tooltip's text can be checked at
        // once without waiting out a real hover delay.
        const QPoint centre = m_button.rect().center();
        QHelpEvent event(QEvent::ToolTip, centre, m_button.mapToGlobal(centre));
        QApplication::sendEvent(&m_button, &event);
    }

    QWidget m_window;
    QtCommandButton m_button{&m_window};
    std::string m_description;
    int m_asked = 0;
};

TEST_F(QtCommandButtonDescriptionTest, TheTooltipIsAskedForEachTimeItIsAboutToShow) {
    m_description = "/usr/bin/editor\nKey 1";
    hover();
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text().toStdString(), "/usr/bin/editor\nKey 1");

    m_description = "/usr/bin/other (not found)\nKey 1";
    hover();
    EXPECT_EQ(QToolTip::text().toStdString(), "/usr/bin/other (not found)\nKey 1");
    EXPECT_EQ(m_asked, 2);
    EXPECT_TRUE(m_button.toolTip().isEmpty()) << "nothing is kept that could go stale";
}

// A name too long for the button shows shortened; its tooltip gives it whole.
TEST_F(QtCommandButtonDescriptionTest, TheTooltipGivesAShortenedNameWhole) {
    // The name has 66 characters, far more than 80 pixels can show. The full name is expected as a
    // first line of its own, ahead of the description.
    const std::string name = "Radio " + std::string(60, 'W');
    m_button.setCaption(name);
    m_description = "/usr/bin/radio\nKey 1";
    hover();
    EXPECT_EQ(QToolTip::text().toStdString(), name + "\n/usr/bin/radio\nKey 1");
    EXPECT_EQ(m_button.accessibleName().toStdString(), name);
}

TEST_F(QtCommandButtonDescriptionTest, AnEmptyDescriptionOrNoneShowsNoTooltip) {
    // A tooltip is shown first so that the empty description has to remove a visible one, not
    // merely avoid opening one.
    m_description = "something";
    hover();
    m_description.clear();
    hover();
    // Qt lets a tooltip fade out for a moment.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
        << "the tooltip shown before is taken away";

    m_button.describe = nullptr;
    hover();
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(QtCommandButtonDescriptionTest, ScreenReadersGetTheSameTextAfreshAsAPressableButton) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&m_button);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), "Editor");

    m_description = "Key 1: empty";
    EXPECT_EQ(accessible->text(QAccessible::Description).toStdString(), "Key 1: empty");
    m_description = "/usr/bin/editor\nKey 1";
    EXPECT_EQ(accessible->text(QAccessible::Description).toStdString(), "/usr/bin/editor\nKey 1");
    // Two description reads make two calls, so reading the role and the name before them asked for
    // nothing.
    EXPECT_EQ(m_asked, 2);

    // A screen reader's press is a click, as for any push button.
    int clicks = 0;
    // The handler refers to a local of this test, while the button outlives the test body, so no
    // click may come after the body ends.
    m_button.onClick = [&clicks] { ++clicks; };
    QAccessibleActionInterface* actions = accessible->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1);

    // A disabled button still offers its action interface, but pressing through it leaves the
    // count at 1.
    m_button.setEnabled(false);
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(accessible->state().disabled);
}

}  // namespace
