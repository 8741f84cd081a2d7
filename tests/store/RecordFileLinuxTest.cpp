// The record file on Linux, where its text is UTF-8, the desktop's own encoding, and passes
// through as bytes.
#include <gtest/gtest.h>

#include <string>

#include "store/SlotNumber.h"
#include "store/SlotStore.h"
#include "tests/store/LinuxWrittenSlots.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using store::SlotNumber;
using store::SlotStore;
using support::LinuxWrittenSlots;
using support::RecordBytes;
using support::ScratchDirectory;

class RecordFileLinuxTest : public ::testing::Test {
protected:
    ScratchDirectory m_directory;
    const SlotStore m_store;
};

// A path need not be valid UTF-8 to launch, so nothing is replaced on the way.
TEST_F(RecordFileLinuxTest, BytesThatAreNotUtf8ComeBackExactly) {
    const std::string notUtf8 = "\xff\xfe caf\xe9";
    std::string file;
    RecordBytes::put(file, 5, RecordBytes::field(notUtf8));
    ScratchDirectory::writeFile(SlotStore::defaultFileName, file);
    EXPECT_EQ(m_store.readText(5).value_or("?"), notUtf8);
    ASSERT_TRUE(m_store.writeText(6, notUtf8));
    EXPECT_EQ(m_store.readText(6).value_or("?"), notUtf8);
}

// The Windows build's tests read a record file that this build wrote. Written again through
// the store, it must come out byte for byte the same, so that both speak of one file.
TEST_F(RecordFileLinuxTest, TheStoreStillWritesTheFileThatTheWindowsTestsRead) {
    for (const SlotNumber slot : SlotNumber::all()) {
        if (slot.value() == LinuxWrittenSlots::clearedSlot) {
            ASSERT_TRUE(m_store.clearSlot(slot));
            continue;
        }
        ASSERT_TRUE(m_store.writeName(slot, LinuxWrittenSlots::names[slot.index()]));
        ASSERT_TRUE(m_store.writePath(slot, LinuxWrittenSlots::paths[slot.index()]));
    }
    EXPECT_EQ(ScratchDirectory::readFile(SlotStore::defaultFileName),
              ScratchDirectory::readFile(VORNIC_LINUX_WRITTEN_FILE));
}

}  // namespace
