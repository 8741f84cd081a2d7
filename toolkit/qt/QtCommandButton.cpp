#include "toolkit/qt/QtCommandButton.h"

#include <QApplication>
#include <QDropEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextLayout>
#include <QToolTip>

#include <functional>
#include <optional>
#include <utility>

#include "toolkit/CaptionFit.h"
#include "toolkit/DropRule.h"
#include "toolkit/TwipRect.h"
#include "toolkit/qt/QtCaptionFont.h"
#include "toolkit/qt/QtConversions.h"

namespace toolkit::qt {

namespace {

constexpr int captionMargin = CaptionFit::buttonMarginTwips / TwipRect::twipsPerPixel;

// Qt's form of the action that the drop rule picks.
std::optional<Qt::DropAction> harmlessAction(Qt::DropActions possible) {
    switch (
        DropRule::action(possible.testFlag(Qt::CopyAction), possible.testFlag(Qt::LinkAction))) {
        case DropAction::Copy:
            return Qt::CopyAction;
        case DropAction::Link:
            return Qt::LinkAction;
        case DropAction::None:
            break;
    }
    return std::nullopt;
}

}  // namespace

QtCommandButton::QtCommandButton(QWidget* parent) : QPushButton(parent) {
    connect(this, &QPushButton::clicked, this, [this] { clicked(); });
    // Only marks the button; nothing happens until a drag comes over it.
    setAcceptDrops(true);
}

void QtCommandButton::setCaption(std::string_view caption) {
    m_caption = QtConversions::toQString(caption);
    // Qt reads a single "&" in a button's text as the mark of a shortcut; doubled, it is a
    // plain "&". Painting and caption() use the caption itself.
    setText(QString(m_caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
    setAccessibleName(m_caption);
    captionRoomChanged();
}

std::string QtCommandButton::caption() const { return QtConversions::fromQString(m_caption); }

void QtCommandButton::setFocus() { QPushButton::setFocus(Qt::OtherFocusReason); }

QString QtCommandButton::description() const {
    return describe ? QtConversions::toQString(describe()) : QString();
}

QRect QtCommandButton::captionArea() const {
    return rect().adjusted(captionMargin, captionMargin, -captionMargin, -captionMargin);
}

void QtCommandButton::captionRoomChanged() {
    m_fitted.reset();
    update();
}

const QtCaptionFont::ButtonCaption& QtCommandButton::fittedCaption() const {
    if (!m_fitted) {
        m_fitted =
            QtCaptionFont::forButton(font(), QtConversions::fromQString(m_caption), captionArea());
    }
    return *m_fitted;
}

// The tooltip is made when it is about to show, so it always tells what holds now.
bool QtCommandButton::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) {
        return QPushButton::event(event);
    }
    const QString text = QtConversions::toQString(CaptionFit::tooltip(
        caption(), fittedCaption().shown, QtConversions::fromQString(description())));
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, this);
    }
    return true;
}

void QtCommandButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        captionRoomChanged();
    }
}

void QtCommandButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    m_hitArea.reset();
    captionRoomChanged();
}

// The pressed look is drawn when the event loop gets round to it rather than at once, so a
// release that is already waiting, as after a quick click, is not held up by the drawing.
void QtCommandButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_pressedAt = event->position().toPoint();
        (void)m_arranging.press();  // the moves ask the rule again
        m_pressedClick = onPress ? onPress() : nullptr;
    }
    m_hitArea.reset();
    setUpdatesEnabled(false);
    QPushButton::mousePressEvent(event);
    setUpdatesEnabled(true);
}

// A mouse click is handled before the button draws itself released, so that a program the
// click starts is not held up by the drawing. The click the button then reports is the same
// one and is let pass; keys and code still click through that report.
// Once the pointer has gone past the drag distance the button no longer looks pressed, and
// moves no longer reach the button's own handling, which would press it again over itself.
void QtCommandButton::mouseMoveEvent(QMouseEvent* event) {
    if (!event->buttons().testFlag(Qt::LeftButton)) {
        QPushButton::mouseMoveEvent(event);
        return;
    }
    const bool past = (event->position().toPoint() - m_pressedAt).manhattanLength() >=
                      QApplication::startDragDistance();
    showArranging(
        m_arranging.move(buttonAt(event->globalPosition()),
                         past ? ButtonDrag::Distance::Past : ButtonDrag::Distance::Within));
    if (m_arranging.look().dragging) {
        setDown(false);
        return;
    }
    QPushButton::mouseMoveEvent(event);
}

void QtCommandButton::mouseReleaseEvent(QMouseEvent* event) {
    std::function<void()> pressedClick;
    if (event->button() == Qt::LeftButton) {
        pressedClick = std::exchange(m_pressedClick, nullptr);
        showArranging({});
        const QPointer<QtCommandButton> alive(this);
        // Only a drag asks what lies under the pointer.
        QtCommandButton* const over =
            m_arranging.isDragging() ? buttonAt(event->globalPosition()) : nullptr;
        if (m_arranging.release(over) == ButtonDrag::Release::Nothing) {
            if (!alive.isNull()) {
                setDown(false);
                QPushButton::mouseReleaseEvent(event);
            }
            return;
        }
    }
    const bool clicks =
        event->button() == Qt::LeftButton && isDown() && hitButton(event->position().toPoint());
    if (clicks && (pressedClick || onClick)) {
        const QPointer<QtCommandButton> alive(this);
        m_clickHandled = true;
        if (pressedClick) {
            pressedClick();
        } else {
            onClick();
        }
        if (alive.isNull()) {
            return;
        }
    }
    QPushButton::mouseReleaseEvent(event);
    m_clickHandled = false;
    m_hitArea.reset();
}

// Qt asks at the press, at each move and at the release; the style's answer, which takes
// the style's options of the button to work out, holds for the whole press.
bool QtCommandButton::hitButton(const QPoint& position) const {
    if (!m_hitArea) {
        QStyleOptionButton option;
        initStyleOption(&option);
        m_hitArea = style()->subElementRect(QStyle::SE_PushButtonBevel, &option, this);
    }
    return m_hitArea->contains(position);
}

void QtCommandButton::clicked() {
    if (!m_clickHandled && onClick) {
        onClick();
    }
}

void QtCommandButton::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);

    const QRect area = captionArea();
    const QtCaptionFont::ButtonCaption& shown = fittedCaption();
    QTextOption lines(Qt::AlignHCenter);
    lines.setWrapMode(QTextOption::ManualWrap);
    QTextLayout layout(shown.lines.join(QChar::LineSeparator), shown.font);
    layout.setTextOption(lines);
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(area.width());
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();

    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    const qreal top = area.top() + (area.height() - height) / 2;
    layout.draw(&painter, QPointF(area.left(), top));

    if (m_shownAsTarget) {
        constexpr int outline = 3;
        painter.setPen(QPen(palette().color(QPalette::Highlight), outline));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

// Outside a dialog Qt lets only Space press a button; Return and Enter do here as well.
void QtCommandButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    if (event->key() == Qt::Key_Escape && m_arranging.isDragging()) {
        showArranging(m_arranging.cancel());
        return;
    }
    const bool onlyControl = (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    if (onlyControl && onMoveKey &&
        (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        onMoveKey(event->key() == Qt::Key_Left ? Side::Left : Side::Right);
        return;
    }
    QPushButton::keyPressEvent(event);
}

// A drag that loses the keyboard, as to a window that comes up, or whose button hides, ends.
void QtCommandButton::focusOutEvent(QFocusEvent* event) {
    if (m_arranging.isDragging()) {
        showArranging(m_arranging.cancel());
    }
    QPushButton::focusOutEvent(event);
}

void QtCommandButton::hideEvent(QHideEvent* event) {
    if (m_arranging.isDragging()) {
        showArranging(m_arranging.cancel());
    }
    QPushButton::hideEvent(event);
}

QtCommandButton* QtCommandButton::buttonAt(QPointF globalPosition) const {
    QWidget* const form = window();
    QWidget* under = form->childAt(form->mapFromGlobal(globalPosition.toPoint()));
    return dynamic_cast<QtCommandButton*>(under);
}

// The pointer shape is the application's while the drag lasts, whichever widget is under it.
void QtCommandButton::showArranging(const ButtonDragLook& look) {
    if (look.dragging != m_showsMovePointer) {
        m_showsMovePointer = look.dragging;
        if (look.dragging) {
            QApplication::setOverrideCursor(Qt::DragMoveCursor);
        } else {
            QApplication::restoreOverrideCursor();
        }
    }
    auto* target = dynamic_cast<QtCommandButton*>(look.target);
    if (target != m_shownTarget) {
        if (m_shownTarget) {
            m_shownTarget->setShownAsTarget(false);
        }
        m_shownTarget = target;
        if (target != nullptr) {
            target->setShownAsTarget(true);
        }
    }
}

void QtCommandButton::setShownAsTarget(bool shown) {
    m_shownAsTarget = shown;
    update();
}

void QtCommandButton::dragEnterEvent(QDragEnterEvent* event) {
    m_dragAnswer = DropAnswer::Refuse;
    if (harmlessAction(event->possibleActions())) {
        m_dragAnswer = DropRule::answer(*this, QtConversions::toDropItems(*event->mimeData()));
    }
    answerDrag(*event);
}

// Qt asks again at every move; the answer stays the one given on entering.
void QtCommandButton::dragMoveEvent(QDragMoveEvent* event) { answerDrag(*event); }

void QtCommandButton::dragLeaveEvent(QDragLeaveEvent* /*event*/) {
    m_dragAnswer = DropAnswer::Refuse;
}

void QtCommandButton::dropEvent(QDropEvent* event) {
    const std::optional<Qt::DropAction> action = harmlessAction(event->possibleActions());
    const bool accepted = m_dragAnswer == DropAnswer::Accept && action && onDrop;
    m_dragAnswer = DropAnswer::Refuse;
    if (!accepted) {
        event->ignore();
        return;
    }
    event->setDropAction(*action);
    event->accept();
    onDrop(QtConversions::toDropItems(*event->mimeData()));
}

void QtCommandButton::answerDrag(QDragMoveEvent& event) const {
    const std::optional<Qt::DropAction> action = harmlessAction(event.possibleActions());
    if (m_dragAnswer == DropAnswer::Accept && action) {
        event.setDropAction(*action);
        event.accept();
    } else {
        event.ignore();
    }
}

}  // namespace toolkit::qt
