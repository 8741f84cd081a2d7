// The record file on Linux, where its text is UTF-8, the desktop's own encoding, and where a
// file written on Windows holds code page 1252.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "store/SlotNumber.h"
#include "store/SlotStore.h"
#include "tests/WrittenFiles.h"
#include "tests/store/LinuxWrittenSlots.h"
#include "tests/store/WindowsWrittenSlots.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/StoredPath.h"

namespace {

using store::SlotNumber;
using store::SlotStore;
using support::LinuxWrittenSlots;
using support::RecordBytes;
using support::ScratchDirectory;

class RecordFileLinuxTest : public ::testing::Test {
protected:
    static std::string fileBytes() {
        return ScratchDirectory::readFile(SlotStore::defaultFileName);
    }
    static void prepare(std::string_view bytes) {
        ScratchDirectory::writeFile(SlotStore::defaultFileName, bytes);
    }

    ScratchDirectory m_directory;
    const SlotStore m_store;
};

// A field is read one way as a whole: as UTF-8 where all of it is valid UTF-8, else as
// Windows-1252, in which every byte is one character and none is replaced.
TEST_F(RecordFileLinuxTest, AFieldThatIsNotUtf8ReadsAsWindows1252) {
    const struct {
        const char* what;
        std::string stored;
        std::string read;
    } cases[] = {
        {"ASCII", "Editor", "Editor"},
        {"UTF-8", "Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x99\x82", "Café € 🙂"},
        {"code page 1252", "Caf\xe9 \x80 5 \x96 \x9f", "Café € 5 – Ÿ"},
        {"the five bytes 1252 leaves undefined are the C1 controls of that value",
         "\x81\x8d\x8f\x90\x9d", "\u0081\u008d\u008f\u0090\u009d"},
        {"UTF-8 and 1252 mixed: all of it is 1252", "Caf\xe9 \xc3\xa9", "Café Ã©"},
        {"a sequence cut short at the end", "Caf\xc3", "CafÃ"},
        {"an overlong form", "\xc0\xaf", "À¯"},
        {"a surrogate half", "\xed\xa0\x80", "í\u00a0€"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "ô\u0090€€"},
    };
    for (const auto& c : cases) {
        std::string file;
        RecordBytes::put(file, 5, RecordBytes::field(c.stored));
        RecordBytes::put(file, 13, RecordBytes::field(c.stored));
        prepare(file);
        EXPECT_EQ(m_store.loadName(SlotNumber(3)).value_or("?"), c.read) << c.what;
        // A path starts from its bytes, since file names here are bytes; only its shown form
        // is decoded.
        EXPECT_EQ(support::StoredPath::read(m_store, SlotNumber(3)).value_or("?"), c.stored)
            << c.what;
        const auto readings = m_store.readPathReadings(SlotNumber(3), store::ReadFor::Running);
        ASSERT_TRUE(readings.has_value()) << c.what;
        ASSERT_EQ(readings->size(), 1u) << c.what;
        EXPECT_EQ(readings->front().text, c.stored) << c.what;
        EXPECT_EQ(readings->front().shown, c.read) << c.what;
        EXPECT_EQ(fileBytes(), file) << c.what << ": a read changed the file";
    }
}

// Every byte value reads as a character of its own: none is lost, merged with another or
// replaced.
TEST_F(RecordFileLinuxTest, EveryByteOfTheCodePageReadsAsACharacterOfItsOwn) {
    std::set<std::string> characters;
    for (int byte = 0x80; byte <= 0xff; ++byte) {
        std::string file;
        RecordBytes::put(file, 3, RecordBytes::field(std::string(1, static_cast<char>(byte))));
        prepare(file);
        const std::string read = m_store.loadName(SlotNumber(1)).value_or("");
        EXPECT_TRUE(read.size() == 2 || read.size() == 3) << byte;
        EXPECT_NE(read, "\uFFFD") << byte;
        characters.insert(read);
    }
    EXPECT_EQ(characters.size(), 128u);
}

// An edit writes this system's form, UTF-8, and only into the field being edited: the path
// that Windows wrote keeps its bytes and still starts from them.
TEST_F(RecordFileLinuxTest, AnEditWritesUtf8IntoTheEditedFieldAlone) {
    std::string file = RecordBytes::filled(20, 'w');
    RecordBytes::put(file, 3, RecordBytes::field("Caf\xe9"));
    RecordBytes::put(file, 11, RecordBytes::field("/media/usb/caf\xe9"));
    prepare(file);
    const std::string name = m_store.loadName(SlotNumber(1)).value_or("?");
    ASSERT_EQ(name, "Café");
    ASSERT_TRUE(m_store.writeName(SlotNumber(1), name + "!"));
    RecordBytes::put(file, 3, RecordBytes::field("Caf\xc3\xa9!"));
    EXPECT_EQ(fileBytes(), file);
    EXPECT_EQ(support::StoredPath::read(m_store, SlotNumber(1)).value_or("?"),
              "/media/usb/caf\xe9");
}

TEST_F(RecordFileLinuxTest, AFileWrittenByTheWindowsBuildShowsItsNamesAndPaths) {
    using support::WindowsWrittenSlots;
    prepare(support::windowsWrittenFile);
    for (const SlotNumber slot : SlotNumber::all()) {
        const auto name = m_store.loadName(slot);
        const auto readings = m_store.readPathReadings(slot, store::ReadFor::Running);
        if (slot.value() == WindowsWrittenSlots::clearedSlot) {
            EXPECT_FALSE(name.has_value());
            EXPECT_FALSE(readings.has_value());
            continue;
        }
        EXPECT_EQ(name.value_or("?"), WindowsWrittenSlots::shownNames[slot.index()])
            << slot.value();
        ASSERT_TRUE(readings.has_value()) << slot.value();
        ASSERT_EQ(readings->size(), 1u) << slot.value();
        EXPECT_EQ(readings->front().shown, WindowsWrittenSlots::shownPaths[slot.index()])
            << slot.value();
        // The path's own bytes, in the code page, are what a launch starts from.
        const std::size_t at = SlotStore::recordOffset(slot.pathRecord());
        const std::size_t length = static_cast<unsigned char>(support::windowsWrittenFile[at]);
        EXPECT_EQ(readings->front().text,
                  support::windowsWrittenFile.substr(at + SlotStore::lengthSize, length))
            << slot.value();
    }
    EXPECT_EQ(fileBytes(), support::windowsWrittenFile);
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
    EXPECT_EQ(fileBytes(), support::linuxWrittenFile);
}

}  // namespace
