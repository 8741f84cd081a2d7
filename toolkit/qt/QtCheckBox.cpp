#include "toolkit/qt/QtCheckBox.h"

namespace toolkit::qt {

QtCheckBox::QtCheckBox(QWidget* parent) : QCheckBox(parent) {}

CheckState QtCheckBox::value() const {
    return isChecked() ? CheckState::Checked : CheckState::Unchecked;
}

void QtCheckBox::setValue(CheckState value) { setChecked(value == CheckState::Checked); }

}  // namespace toolkit::qt
