#include "toolkit/qt/QtTextBox.h"

#include "toolkit/qt/QtConversions.h"

namespace toolkit::qt {

QtTextBox::QtTextBox(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textEdited, this, [this] { m_bytes.reset(); });
}

std::string QtTextBox::text() const {
    return m_bytes.value_or(QtConversions::fromQString(QLineEdit::text()));
}

void QtTextBox::setText(std::string_view text) {
    QLineEdit::setText(QtConversions::toQString(text));
    m_bytes = std::string(text);
}

}  // namespace toolkit::qt
