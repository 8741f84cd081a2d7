#pragma once

#include <gtest/gtest.h>

#include <QWidget>

#include <stdexcept>

namespace toolkit {
class WindowToolkit;
}

namespace support {

// Base of the tests that drive real windows of the Qt backend. The GUI tests' main creates
// the one toolkit a process may have and hands it over here.
class GuiTest : public ::testing::Test {
public:
    static void useToolkit(toolkit::WindowToolkit& toolkit);

protected:
    static toolkit::WindowToolkit& toolkit();
    static QWidget& topLevel(const char* name);
    template <typename Widget>
    static Widget& child(QWidget& window, const char* name) {
        auto* widget = window.findChild<Widget*>(QString::fromUtf8(name));
        if (widget == nullptr) {
            throw std::out_of_range(std::string("no control ") + name);
        }
        return *widget;
    }
    // A real mouse click in the middle of the widget.
    static void click(QWidget& widget);
    // Runs pending events, such as window state changes.
    static void settle();
};

}  // namespace support
