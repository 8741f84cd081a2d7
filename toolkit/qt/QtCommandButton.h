#pragma once

#include <QPointer>
#include <QPushButton>

#include <functional>
#include <optional>

#include "toolkit/ButtonDrag.h"
#include "toolkit/CommandButton.h"
#include "toolkit/qt/QtCaptionFont.h"

namespace toolkit::qt {

// A push button whose caption shows on up to two centred lines, broken and sized by the
// toolkit's rule (CaptionFit). The caption is fitted when it is first drawn or asked for,
// so that no font is loaded before the window first shows. It is plain text: an "&" in it
// shows as itself and makes no keyboard shortcut.
// Return and Enter press the button when it has the focus, as Space does.
//
// Files dragged over it are offered to onDragEnter, whose answer the drop cursor shows; an
// accepted drop is a copy or a link, never a move, so the program the drag came from keeps
// its files. Its tooltip and its description for screen readers are asked of describe()
// each time they are wanted.
//
// Arranging (ButtonDrag) follows the mouse while it is held, within the button's own window:
// no drag and drop protocol carries it, so no other program can take it or send one, and it
// never meets the drops above. Escape ends it, and Ctrl+Left and Ctrl+Right reach onMoveKey.
class QtCommandButton final : public QPushButton, public CommandButton {
public:
    explicit QtCommandButton(QWidget* parent);

    void setCaption(std::string_view caption) override;
    std::string caption() const override;
    void setFocus() override;

    // What describe() says now; empty without it.
    QString description() const;
    // The font and the lines in which the caption is drawn, and the room they have.
    const QFont& captionFont() const { return fittedCaption().font; }
    const QStringList& captionLines() const { return fittedCaption().lines; }
    QRect captionArea() const;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool hitButton(const QPoint& position) const override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void clicked();
    void captionRoomChanged();
    const QtCaptionFont::ButtonCaption& fittedCaption() const;
    void answerDrag(QDragMoveEvent& event) const;
    // The button of this window under the pointer, if any.
    QtCommandButton* buttonAt(QPointF globalPosition) const;
    void showArranging(const ButtonDragLook& look);
    void setShownAsTarget(bool shown);

    QString m_caption;
    // None until the caption is drawn or asked for after a change.
    mutable std::optional<QtCaptionFont::ButtonCaption> m_fitted;
    // The style's area that takes the click, worked out at the press and kept until the
    // release, so that the moves and the release only compare.
    mutable std::optional<QRect> m_hitArea;
    bool m_clickHandled = false;           // the mouse release under way has handled its click
    std::function<void()> m_pressedClick;  // what onPress made ready for the press held now
    // What onDragEnter said of the drag that is over the button now.
    DropAnswer m_dragAnswer = DropAnswer::Refuse;
    ButtonDrag m_arranging{*this};
    QPoint m_pressedAt;
    // What the arranging under way shows: the move pointer, and the button that would take
    // this one's place, drawn so.
    bool m_showsMovePointer = false;
    QPointer<QtCommandButton> m_shownTarget;
    bool m_shownAsTarget = false;
};

}  // namespace toolkit::qt
