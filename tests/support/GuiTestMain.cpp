#include <gtest/gtest.h>

#include <QtGlobal>

#include "tests/support/GuiTest.h"
#include "toolkit/qt/QtToolkit.h"

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    toolkit::qt::QtToolkit toolkit(argc, argv);
    support::GuiTest::useToolkit(toolkit);
    return RUN_ALL_TESTS();
}
