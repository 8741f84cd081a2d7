#include "toolkit/qt/QtCheckBox.h"

#include <QStyle>
#include <QStyleOptionButton>

#include "toolkit/qt/QtCaptionFont.h"

namespace toolkit::qt {

QtCheckBox::QtCheckBox(QWidget* parent) : QCheckBox(parent) {}

CheckState QtCheckBox::value() const {
    return isChecked() ? CheckState::Checked : CheckState::Unchecked;
}

void QtCheckBox::setValue(CheckState value) { setChecked(value == CheckState::Checked); }

QRect QtCheckBox::captionArea() const {
    QStyleOptionButton option;
    // The style works from this option, so it needs the widget's current size and text.
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
}

// The caption never changes, so it is fitted once.
void QtCheckBox::paintEvent(QPaintEvent* event) {
    if (!m_fitted) {
        m_fitted = true;
        const QFont fitted =
            QtCaptionFont::fitted(font(), text(), captionArea(), Qt::TextSingleLine);
        if (fitted != font()) {
            setFont(fitted);
        }
    }
    QCheckBox::paintEvent(event);
}

}  // namespace toolkit::qt
