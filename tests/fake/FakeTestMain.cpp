#include <gtest/gtest.h>

#include "store/RecordFile.h"
#include "toolkit/ProgramStarter.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The process-wide settings that the program's main() makes.
    store::RecordFile::prepareProcess();
    toolkit::ProgramStarter::prepareProcess();
    return RUN_ALL_TESTS();
}
