/*
 * Carries the toolkit's check state in QCheckBox's own checked flag, so there is no second copy to
 * keep in step.
 */
#include "toolkit/qt/QtCheckBox.h"

#include <QStyle>
#include <QStyleOptionButton>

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

}  // namespace toolkit::qt
