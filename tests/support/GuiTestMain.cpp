/*
 * Runs the GUI tests on one toolkit, which GuiTest must receive before the first test starts.
 */
#include <gtest/gtest.h>

#include <QtGlobal>

#include "app/Product.h"
#include "launch/ProgramStarter.h"
#include "store/RecordFile.h"
#include "tests/support/GuiTest.h"
#include "toolkit/qt/QtToolkit.h"

int main(int argc, char** argv) {
    // Set before the toolkit exists, as Qt reads it on starting; a platform chosen outside stays.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    // The process-wide settings that the program's main() makes.
    store::RecordFile::prepareProcess();
    launch::ProgramStarter::prepareProcess();
    toolkit::qt::QtToolkit toolkit(argc, argv, app::Product::identity());
    support::GuiTest::useToolkit(toolkit);
    return RUN_ALL_TESTS();
}
