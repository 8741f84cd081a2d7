/*
 * A line edit that gives back text set by code byte for byte, and text the user edited as
 * converted from Qt's string.
 */
#include "toolkit/qt/QtTextBox.h"

#include "toolkit/qt/QtConversions.h"

namespace toolkit::qt {

QtTextBox::QtTextBox(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] {
        // Qt emits textChanged from within setText() as well; the flag tells that apart from an
        // edit.
        if (!m_settingText) {
            m_bytes.reset();
        }
    });
    connect(this, &QLineEdit::returnPressed, this, [this] {
        if (onEnter) {
            onEnter();
        }
    });
}

std::string QtTextBox::text() const {
    return m_bytes.value_or(QtConversions::fromQString(QLineEdit::text()));
}

void QtTextBox::setText(std::string_view text) {
    m_settingText = true;
    QLineEdit::setText(QtConversions::toQString(text));
    m_settingText = false;
    m_bytes = std::string(text);
}

void QtTextBox::selectAll() { QLineEdit::selectAll(); }

}  // namespace toolkit::qt
