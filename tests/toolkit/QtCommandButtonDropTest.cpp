/*
 * Plays drags onto a QtCommandButton by sending it Qt's enter, move, leave and drop events by
 * hand, without a real drag. On entry the button turns the mime data into DropItems and asks
 * onDragEnter; the answer holds for the moves and the drop that follow, until the drag leaves. An
 * accepted drop hands its items to onDrop. The fixture records what both handlers were given in
 * m_entered and m_dropped, while Answer carries what the source of the drag would see. The order
 * of the events matters, since a drop counts only after an accepted enter.
 */
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QSysInfo>
#include <QUrl>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/GuiTest.h"
#include "toolkit/DropItems.h"
#include "toolkit/qt/QtCommandButton.h"

namespace {

using toolkit::DropAnswer;
using toolkit::DropItems;
using toolkit::qt::QtCommandButton;

// Copy, move and link are all on offer unless a test narrows them, so what the button picks is its
// own choice.
constexpr Qt::DropActions fileManagerActions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

// The caller owns the result and has to keep it alive while events are sent, as they hold only a
// pointer to it.
std::unique_ptr<QMimeData> urlList(const QStringList& urls) {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> list;
    for (const QString& url : urls) {
        list.append(QUrl(url));
    }
    data->setUrls(list);
    return data;
}

// Drags over the button as Qt delivers them: what the button answered is whether the event
// was accepted, and with which action.
struct Answer {
    bool accepted;
    Qt::DropAction action;
};

class QtCommandButtonDropTest : public support::GuiTest {
protected:
    QtCommandButtonDropTest() {
        m_window.resize(200, 100);
        m_button.setGeometry(10, 10, 80, 40);
        m_window.show();
        settle();
    }

    // A button whose onDragEnter gives the answer and records what it was shown.
    void answerWith(DropAnswer answer) {
        // answer is captured by value because the handler runs after answerWith has returned.
        // Calling answerWith again replaces both handlers but keeps what has been recorded.
        m_button.onDragEnter = [this, answer](const DropItems& items) {
            m_entered.push_back(items);
            return answer;
        };
        m_button.onDrop = [this](const DropItems& items) { m_dropped.push_back(items); };
    }

    Answer enter(const QMimeData& data, Qt::DropActions actions = fileManagerActions) {
        QDragEnterEvent event(centre(), actions, &data, Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers at once, so the event on the stack already carries the button's
        // answer when it is read.
        QApplication::sendEvent(&m_button, &event);
        return {event.isAccepted(), event.dropAction()};
    }

    Answer move(const QMimeData& data, Qt::DropActions actions = fileManagerActions) {
        QDragMoveEvent event(centre(), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&m_button, &event);
        return {event.isAccepted(), event.dropAction()};
    }

    void leave() {
        QDragLeaveEvent event;
        QApplication::sendEvent(&m_button, &event);
    }

    Answer drop(const QMimeData& data, Qt::DropActions actions = fileManagerActions) {
        QDropEvent event(QPointF(centre()), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&m_button, &event);
        return {event.isAccepted(), event.dropAction()};
    }

    QPoint centre() const { return m_button.rect().center(); }

    QWidget m_window;
    QtCommandButton m_button{&m_window};
    std::vector<DropItems> m_entered;
    std::vector<DropItems> m_dropped;
};

TEST_F(QtCommandButtonDropTest, TheButtonIsShownTheLocalFilesAndWhetherAnythingElseCame) {
    const QString host = QSysInfo::machineHostName();
    struct Case {
        const char* what;
        QStringList urls;
        std::vector<std::string> files;
        bool other;
    };
    // Percent escapes become bytes, so /tmp/a%20b turns into /tmp/a b. Whatever is no file on this
    // host leaves no trace in localFiles but sets hasOtherItems, and a mixed drag yields both, as
    // the last case shows.
    const std::vector<Case> cases = {
        {"one file", {"file:///usr/bin/true"}, {"/usr/bin/true"}, false},
        {"several files, in order",
         {"file:///tmp/b", "file:///tmp/a%20b", "file:///tmp/%C3%BC"},
         {"/tmp/b", "/tmp/a b", "/tmp/\xc3\xbc"},
         false},
        {"a name that is not UTF-8 keeps its bytes",
         {"file:///tmp/%FF%FE"},
         {"/tmp/\xff\xfe"},
         false},
        {"this host by name",
         {"file://localhost/tmp/x", "file://" + host + "/tmp/y"},
         {"/tmp/x", "/tmp/y"},
         false},
        {"a remote URL", {"https://example.org/a.desktop"}, {}, true},
        {"a file on another host", {"file://elsewhere.example/tmp/x"}, {}, true},
        {"files and a remote URL", {"file:///tmp/x", "sftp://example.org/y"}, {"/tmp/x"}, true},
    };
    answerWith(DropAnswer::Accept);
    for (const Case& c : cases) {
        m_entered.clear();
        const auto data = urlList(c.urls);
        enter(*data);
        // Not an ASSERT, so that one failing case does not end the loop; the size is tested again
        // before the element is read.
        EXPECT_EQ(m_entered.size(), 1U) << c.what;
        if (m_entered.size() == 1) {
            EXPECT_EQ(m_entered[0].localFiles, c.files) << c.what;
            EXPECT_EQ(m_entered[0].hasOtherItems, c.other) << c.what;
        }
        // Ends this drag, so that the next case begins with a new one.
        leave();
    }

    m_entered.clear();
    QMimeData text;
    text.setText(QStringLiteral("/usr/bin/true"));
    enter(text);
    ASSERT_EQ(m_entered.size(), 1U);
    EXPECT_TRUE(m_entered[0].localFiles.empty());
    EXPECT_TRUE(m_entered[0].hasOtherItems) << "a text naming a file is no file";
}

TEST_F(QtCommandButtonDropTest, AnAcceptedDragIsACopyOnEnterAndMoveAndItsDropReachesOnDrop) {
    answerWith(DropAnswer::Accept);
    const auto data = urlList({"file:///tmp/a", "file:///tmp/b"});

    // The drag proposes a move, as with Shift held in a file manager; the files must stay.
    QDragEnterEvent proposesMove(centre(), fileManagerActions, data.get(), Qt::LeftButton,
                                 Qt::ShiftModifier);
    // Built here and not with enter(), which passes no modifier and so could not propose a move
    // this way.
    QApplication::sendEvent(&m_button, &proposesMove);
    EXPECT_TRUE(proposesMove.isAccepted());
    // After a move the source may delete its files, hence the answer has to be a copy.
    EXPECT_EQ(proposesMove.dropAction(), Qt::CopyAction);

    const Answer moved = move(*data);
    EXPECT_TRUE(moved.accepted);
    EXPECT_EQ(moved.action, Qt::CopyAction);
    EXPECT_EQ(m_entered.size(), 1U) << "onDragEnter is asked once per drag, not at every move";

    const Answer dropped = drop(*data);
    EXPECT_TRUE(dropped.accepted);
    EXPECT_EQ(dropped.action, Qt::CopyAction);
    ASSERT_EQ(m_dropped.size(), 1U);
    EXPECT_EQ(m_dropped[0].localFiles, (std::vector<std::string>{"/tmp/a", "/tmp/b"}));
}

TEST_F(QtCommandButtonDropTest, ARefusedDragShowsRefusalUntilItEndsAndIsNeverDropped) {
    answerWith(DropAnswer::Refuse);
    const auto data = urlList({"https://example.org/a"});
    EXPECT_FALSE(enter(*data).accepted);
    EXPECT_FALSE(move(*data).accepted);
    // The drop is sent even after the refusal, to show that the button itself turns it away.
    EXPECT_FALSE(drop(*data).accepted);
    EXPECT_TRUE(m_dropped.empty());
}

TEST_F(QtCommandButtonDropTest, ADragThatLeftAndCameBackIsAskedAfresh) {
    const auto data = urlList({"file:///tmp/a"});
    answerWith(DropAnswer::Accept);
    EXPECT_TRUE(enter(*data).accepted);
    leave();
    // Left, the accepted drag counts no more: a drop without a new enter is refused.
    EXPECT_FALSE(drop(*data).accepted);

    // The old Accept must not carry over: the new enter gets the new answer, and the drop follows
    // it.
    answerWith(DropAnswer::Refuse);
    EXPECT_FALSE(enter(*data).accepted);
    EXPECT_FALSE(drop(*data).accepted);
    EXPECT_TRUE(m_dropped.empty());
}

TEST_F(QtCommandButtonDropTest, OnlyALinkIsTakenWhereNoCopyIsOfferedAndAMoveAloneIsRefused) {
    answerWith(DropAnswer::Accept);
    const auto data = urlList({"file:///tmp/a"});

    // Without a copy on offer the link is chosen over the move, which would take the file away
    // from its place.
    const Answer linked = enter(*data, Qt::LinkAction | Qt::MoveAction);
    EXPECT_TRUE(linked.accepted);
    EXPECT_EQ(linked.action, Qt::LinkAction);
    EXPECT_EQ(drop(*data, Qt::LinkAction | Qt::MoveAction).action, Qt::LinkAction);
    EXPECT_EQ(m_dropped.size(), 1U);

    m_entered.clear();
    EXPECT_FALSE(enter(*data, Qt::MoveAction).accepted);
    EXPECT_TRUE(m_entered.empty()) << "a drag that can only move is not even offered";
    EXPECT_FALSE(drop(*data, Qt::MoveAction).accepted);
    // Still 1 from the linked drop above.
    EXPECT_EQ(m_dropped.size(), 1U);
}

TEST_F(QtCommandButtonDropTest, WithoutBothHandlersEveryDragIsRefused) {
    // answerWith has not been called, so neither handler is set.
    const auto data = urlList({"file:///tmp/a"});
    EXPECT_FALSE(enter(*data).accepted);
    EXPECT_FALSE(drop(*data).accepted);

    // An answer without anything to take the drop would promise what cannot happen.
    int asked = 0;
    m_button.onDragEnter = [&asked](const DropItems&) {
        ++asked;
        return DropAnswer::Accept;
    };
    EXPECT_FALSE(enter(*data).accepted);
    EXPECT_FALSE(drop(*data).accepted);
    // With onDrop unset the drag is refused before onDragEnter is even asked.
    EXPECT_EQ(asked, 0);
}

}  // namespace
