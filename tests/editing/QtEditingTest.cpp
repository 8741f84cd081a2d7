/*
 * Steps shared by tests that run the bar program on real Qt widgets: starting it afresh, clicking
 * slots and list items, and finding message boxes. Opening a chooser clicks first, settles, and
 * only then looks up the window.
 */
#include "tests/editing/QtEditingTest.h"

#include <QMessageBox>
#include <QTest>

namespace editing_test {

namespace {

std::string nameAt(const QListView& list, int row) {
    return list.model()->index(row, 0).data().toString().trimmed().toStdString();
}

QModelIndex findItem(const QListView& list, const std::string& name) {
    for (int row = 0; row < list.model()->rowCount(); ++row) {
        if (nameAt(list, row) == name) {
            return list.model()->index(row, 0);
        }
    }
    throw std::out_of_range("no item " + name);
}

}  // namespace

QtEditingTest::QtEditingTest() { restart(); }

void QtEditingTest::restart() {
    // The old program goes first; the assignment alone would build the new one while the old still
    // lives on the same toolkit.
    m_program.reset();
    m_program = std::make_unique<app::BarProgram>(toolkit());
    m_program->bar().show();
    settle();
}

QtEditingTest::~QtEditingTest() { m_program.reset(); }

QPushButton& QtEditingTest::slotButton(int slot) {
    return child<QPushButton>(bar(), ("Command" + std::to_string(slot)).c_str());
}

QWidget& QtEditingTest::openChooser(int slot, const char* form) {
    // A click on a checked box would switch edit mode off again.
    if (!editBox().isChecked()) {
        click(editBox());
    }
    click(slotButton(slot));
    settle();
    return topLevel(form);
}

std::vector<std::string> QtEditingTest::names(const QListView& list) {
    std::vector<std::string> result;
    for (int row = 0; row < list.model()->rowCount(); ++row) {
        result.push_back(nameAt(list, row));
    }
    return result;
}

void QtEditingTest::clickItem(QListView& list, const std::string& name) {
    const QModelIndex item = findItem(list, name);
    // An item outside the viewport has no spot there to click, so it is scrolled into view before
    // its rectangle is taken.
    list.scrollTo(item);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(item).center());
}

QWidget* QtEditingTest::message(QWidget& window) {
    auto* box = window.findChild<QMessageBox*>("Message");
    // A box that exists but is hidden counts as no message.
    return box != nullptr && box->isVisible() ? box : nullptr;
}

}  // namespace editing_test
