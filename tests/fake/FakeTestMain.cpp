#include <gtest/gtest.h>

#include "launch/ProgramStarter.h"
#include "store/RecordFile.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The process-wide settings that the program's main() makes.
    store::RecordFile::prepareProcess();
    launch::ProgramStarter::prepareProcess();
    return RUN_ALL_TESTS();
}
