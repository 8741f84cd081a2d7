#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include <memory>
#include <string>

#include "app/BarProgram.h"
#include "store/SlotStore.h"
#include "tests/support/GuiTest.h"
#include "tests/support/ScratchDirectory.h"
#include "toolkit/WindowToolkit.h"

namespace editing_test {

// The program put together as it is for the user on the Qt backend, in a
// scratch directory, with helpers that act as the user does through real Qt widgets.
class QtEditingTest : public support::GuiTest {
protected:
    QtEditingTest();
    ~QtEditingTest() override;

    QWidget& bar() { return topLevel("Form1"); }
    QPushButton& slotButton(int slot);
    QCheckBox& editBox() { return child<QCheckBox>(bar(), "Check1"); }
    static QPushButton& button(QWidget& window, const char* name) {
        return child<QPushButton>(window, name);
    }
    static QListView& list(QWidget& window, const char* name) {
        return child<QListView>(window, name);
    }
    static QLineEdit& textBox(QWidget& window, const char* name) {
        return child<QLineEdit>(window, name);
    }

    // Ends the bar and its dialogs and starts them afresh, as a restart of the program would.
    void restart();
    // Ticks the box and opens the slot's chooser.
    QWidget& openChooser(int slot, const char* form);
    // The names a list shows, without the indentation of a folder list.
    static std::vector<std::string> names(const QListView& list);
    static void clickItem(QListView& list, const std::string& name);
    // The message box a window shows, or nullptr.
    static QWidget* message(QWidget& window);

    support::ScratchDirectory m_directory;
    const store::SlotStore m_store;
    std::unique_ptr<app::BarProgram> m_program;
};

}  // namespace editing_test
