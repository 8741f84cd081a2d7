/*
 * Keeps a pointer to the toolkit for the GUI tests and finds, clicks and updates their windows.
 * useToolkit() must run before toolkit(), which dereferences the pointer unchecked.
 */
#include "tests/support/GuiTest.h"

#include <QApplication>
#include <QTest>

namespace support {

namespace {

toolkit::WindowToolkit* theToolkit = nullptr;

}  // namespace

void GuiTest::useToolkit(toolkit::WindowToolkit& toolkit) { theToolkit = &toolkit; }

toolkit::WindowToolkit& GuiTest::toolkit() { return *theToolkit; }

QWidget& GuiTest::topLevel(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QString::fromUtf8(name)) {
            return *widget;
        }
    }
    // Throwing ends just the current test, as GoogleTest reports it as a failure.
    throw std::out_of_range(std::string("no window ") + name);
}

void GuiTest::click(QWidget& widget) { QTest::mouseClick(&widget, Qt::LeftButton); }

void GuiTest::settle() { QApplication::processEvents(); }

}  // namespace support
