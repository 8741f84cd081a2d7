/*
 * Drives a SlotStore against a real file and checks both what it returns and the exact bytes it
 * leaves on disk. The layout it is held to is 128-byte records counted from 1: slot n has its name
 * in record n + 2 and its path in record n + 10, each as a two-byte length, low byte first, then
 * the text. Several tests build the expected file in memory with RecordBytes, run the operations
 * and compare the whole file, so that a stray byte fails them as surely as a wrong result.
 */
#include "store/SlotStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "store/SlotNumber.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/StoredPath.h"

namespace {

using store::RecordFileError;
using store::SlotNumber;
using store::SlotStore;
using support::RecordBytes;
using support::ScratchDirectory;
using Kind = RecordFileError::Kind;

// Relative, so it means a file in whatever directory is current at the time. The fixture's store
// is not given it and has to arrive at the same name by itself.
constexpr const char* fileName = "C12323.txt";

class SlotStoreTest : public ::testing::Test {
protected:
    std::string fileBytes() const { return ScratchDirectory::readFile(fileName); }
    // The tests that loop over cases call this once for each case and count on it to replace the
    // earlier contents whole.
    void prepare(std::string_view bytes) const { ScratchDirectory::writeFile(fileName, bytes); }

    // Declared before the store, so it is constructed first and destroyed last.
    ScratchDirectory m_directory;
    const SlotStore m_store;
};

// Only the bar's start and the user's edits make the file: a read of a missing file fails,
// and leaves it missing, so that a file removed while the bar runs stays removed.
TEST_F(SlotStoreTest, AMissingFileIsMadeOnlyAtTheStartAndByAWrite) {
    // Generic because the reads return different value types. The error is looked at only once the
    // result is known to have failed.
    const auto failsToOpen = [](const auto& result) {
        return !result && result.error().kind() == Kind::CannotOpen &&
               result.error().reason() == RecordFileError::Reason::FileMissing;
    };
    for (const SlotNumber slot : SlotNumber::all()) {
        EXPECT_TRUE(failsToOpen(m_store.loadName(slot))) << "slot " << slot.value();
        EXPECT_TRUE(failsToOpen(support::StoredPath::read(m_store, slot)))
            << "slot " << slot.value();
        EXPECT_TRUE(failsToOpen(support::StoredPath::shown(m_store, slot)))
            << "slot " << slot.value();
    }
    // Reads that name a record, or no slot at all, must report the missing file in the same way.
    EXPECT_TRUE(failsToOpen(m_store.readFixed20(3)));
    EXPECT_TRUE(failsToOpen(m_store.checkTrust()));
    EXPECT_FALSE(std::filesystem::exists(fileName));

    // An empty file is enough to make the slots readable: their records lie past its end, which
    // counts as an empty text and not as a failure.
    ASSERT_TRUE(m_store.makeFile());
    EXPECT_EQ(std::filesystem::file_size(fileName), 0u);
    for (const SlotNumber slot : SlotNumber::all()) {
        EXPECT_EQ(m_store.loadName(slot).value_or("(unreadable)"), "") << "slot " << slot.value();
    }
    // Making the file again must not truncate one that is already there.
    prepare("kept");
    ASSERT_TRUE(m_store.makeFile());
    EXPECT_EQ(fileBytes(), "kept");

    const struct {
        const char* what;
        std::function<bool()> write;
    } writes[] = {
        {"name", [this] { return m_store.writeName(SlotNumber(1), "One").has_value(); }},
        {"path", [this] { return m_store.writePath(SlotNumber(1), "/one").has_value(); }},
        {"clear", [this] { return m_store.clearSlot(SlotNumber(1)).has_value(); }},
    };
    for (const auto& w : writes) {
        // Removed before each write, or the file made by the first one would hide a later one that
        // cannot make its own.
        std::filesystem::remove(fileName);
        EXPECT_TRUE(w.write()) << w.what;
        EXPECT_TRUE(std::filesystem::is_regular_file(fileName)) << w.what;
    }
}

TEST_F(SlotStoreTest, SlotsMapOntoTheirNameAndPathRecords) {
    for (const SlotNumber slot : SlotNumber::all()) {
        ASSERT_TRUE(m_store.writeName(slot, "name" + std::to_string(slot.value())));
        ASSERT_TRUE(m_store.writePath(slot, "/path/" + std::to_string(slot.value())));
    }
    const std::string bytes = fileBytes();
    // Slot 8's path is the last record written, at 17 * 128 = 2176. Its field is 2 + 7 bytes, so
    // the file ends at 2185: a write does not pad the record to 128 bytes.
    ASSERT_EQ(bytes.size(), SlotStore::recordOffset(18) + RecordBytes::field("/path/8").size());
    // Records 1 and 2 belong to no slot; they are the gap before the first name and must be filled
    // with zeros.
    EXPECT_EQ(bytes.substr(0, 256), std::string(256, '\0'));
    for (const SlotNumber slot : SlotNumber::all()) {
        const auto number = std::to_string(slot.value());
        // Spelled out in numbers, so that an error in recordOffset cannot cancel itself out. Slot
        // 3 has index 2: its name is at 256 + 256 = 512, record 5, and its path at 1280 + 256 =
        // 1536, record 13.
        const std::size_t nameOffset = 256 + 128 * slot.index();
        const std::size_t pathOffset = 1280 + 128 * slot.index();
        EXPECT_EQ(bytes.substr(nameOffset, 7), RecordBytes::field("name" + number));
        EXPECT_EQ(bytes.substr(pathOffset, 9), RecordBytes::field("/path/" + number));
        EXPECT_EQ(m_store.loadName(slot).value_or("?"), "name" + number);
        EXPECT_EQ(support::StoredPath::read(m_store, slot).value_or("?"), "/path/" + number);
    }
}

// The eight names read through one open give each slot what its own read would: a name, an
// empty one past the end, or its own failure, and an open that fails fails every slot.
TEST_F(SlotStoreTest, AllNamesAtOnceGiveEachSlotWhatItsOwnReadGives) {
    std::string bytes;
    RecordBytes::put(bytes, 3, RecordBytes::field("First"));
    // Two blanks read as a length give 0x2020 = 8224, far above 126, so a cleared slot fails with
    // BadRecordLength.
    RecordBytes::put(bytes, 4, std::string(SlotStore::clearedSize, SlotStore::blank));
    RecordBytes::put(bytes, 5, std::string("\xc8\x00", 2));  // a length above 126
    RecordBytes::put(bytes, 6, RecordBytes::field("Fourth"));
    // Slot 6: the whole field would be 2 + 16 bytes, but the file ends after the length and 7 of
    // them. Record 7, which is skipped, reads as empty, and records 9 and 10 lie past the end.
    RecordBytes::put(bytes, 8, RecordBytes::field("Sixth, cut short").substr(0, 9));
    prepare(bytes);
    const auto names = m_store.loadNames();
    // By slot index; nullopt means that the read succeeds.
    const std::optional<Kind> expected[] = {
        std::nullopt, Kind::BadRecordLength, Kind::BadRecordLength, std::nullopt,
        std::nullopt, Kind::ReadWrite,       std::nullopt,          std::nullopt};
    for (const SlotNumber slot : SlotNumber::all()) {
        SCOPED_TRACE("slot " + std::to_string(slot.value()));
        const auto& name = names.at(static_cast<std::size_t>(slot.index()));
        const auto alone = m_store.loadName(slot);
        const std::optional<Kind>& failure = expected[slot.index()];
        // Asserted, because the lines below take the value or the error of both results on the
        // strength of it.
        ASSERT_EQ(name.has_value(), !failure.has_value());
        ASSERT_EQ(alone.has_value(), name.has_value());
        if (name) {
            EXPECT_EQ(*name, *alone);
        } else {
            EXPECT_EQ(name.error().kind(), *failure);
            EXPECT_EQ(alone.error().kind(), *failure);
        }
    }
    // The loop shows only that the two ways of reading agree; these fix what they agree on.
    EXPECT_EQ(names[0].value_or("?"), "First");
    EXPECT_EQ(names[3].value_or("?"), "Fourth");
    EXPECT_EQ(names[6].value_or("?"), "");

    // The folder does not exist, so the one open fails and its error has to appear in all eight
    // places.
    const SlotStore nowhere(std::filesystem::path("missing") / fileName);
    for (const auto& name : nowhere.loadNames()) {
        ASSERT_FALSE(name.has_value());
        EXPECT_EQ(name.error().kind(), Kind::CannotOpen);
    }
}

TEST_F(SlotStoreTest, WritePathOfSlot8IntoEmptyFileLeavesEveryOtherRecordEmpty) {
    ASSERT_TRUE(m_store.writePath(SlotNumber(8), "C:\\GAME.EXE"));
    // Record 18 starts at 17 * 128 = 2176. The bytes skipped on the way there must be zeros, since
    // a zero length is what makes the other records read as empty.
    std::string expected(2176, '\0');
    expected += RecordBytes::field("C:\\GAME.EXE");
    EXPECT_EQ(fileBytes(), expected);
    for (int record = 3; record <= 17; ++record) {
        EXPECT_EQ(m_store.readText(record).value_or("?"), "") << "record " << record;
    }
}

struct ReadCase {
    const char* what;
    std::string file;
    std::optional<std::string> text;  // none: the read fails
    // Compared only when text is none, so the cases that succeed leave it at the default.
    Kind failure = Kind::ReadWrite;
};

TEST_F(SlotStoreTest, ReadTextOfRecord5) {
    // Record 5 starts at 4 * 128 = 512. The cases fill the bytes before it with 'z', so a read
    // from a wrong offset would not pass for an empty text.
    const std::size_t at = SlotStore::recordOffset(5);
    const std::string longest(126, 'x');
    // The length decides first: 127, 0x2020 and 0xffff are refused as BadRecordLength even where
    // enough bytes follow. A valid length with too few bytes after it, or half a length, is a
    // ReadWrite failure, while no byte at all is an empty text. The zero byte of length 127 is
    // appended by itself because a literal would end at it.
    const ReadCase cases[] = {
        {"record past the end of the file", std::string(at, 'z'), ""},
        {"empty text", std::string(at, 'z') + RecordBytes::field(""), ""},
        {"126 bytes, the most a record holds", std::string(at, 'z') + RecordBytes::field(longest),
         longest},
        {"length 127", std::string(at, 'z') + "\x7f" + std::string(1, '\0') + std::string(126, 'y'),
         std::nullopt, Kind::BadRecordLength},
        {"cleared field", std::string(at, 'z') + std::string(20, ' '), std::nullopt,
         Kind::BadRecordLength},
        {"garbage length", std::string(at, 'z') + "\xff\xff" + std::string(200, 'g'), std::nullopt,
         Kind::BadRecordLength},
        {"text cut short by the end of the file",
         std::string(at, 'z') + RecordBytes::field("hello").substr(0, 5), std::nullopt,
         Kind::ReadWrite},
        {"length cut in two by the end of the file", std::string(at, 'z') + "\x05", std::nullopt,
         Kind::ReadWrite},
        {"bytes after the field are ignored",
         std::string(at, 'z') + RecordBytes::field("ab") + RecordBytes::filled(1, 'q'), "ab"},
    };
    for (const ReadCase& c : cases) {
        prepare(c.file);
        const auto text = m_store.readText(5);
        if (c.text) {
            EXPECT_EQ(text.value_or("(unreadable)"), *c.text) << c.what;
        } else {
            EXPECT_FALSE(text.has_value()) << c.what;
            if (!text) {
                EXPECT_EQ(text.error().kind(), c.failure) << c.what;
            }
        }
        EXPECT_EQ(fileBytes(), c.file) << c.what << ": a read changed the file";
    }
}

TEST_F(SlotStoreTest, TextLengthLimits) {
    // With the two length bytes, 126 fills the 128-byte record exactly; one more would run into
    // the next record.
    const std::string longest(126, 'a');
    ASSERT_TRUE(m_store.writeName(SlotNumber(1), longest));
    EXPECT_EQ(m_store.loadName(SlotNumber(1)).value_or("?"), longest);

    const std::string before = fileBytes();
    const auto tooLong = m_store.writeName(SlotNumber(1), std::string(127, 'b'));
    ASSERT_FALSE(tooLong.has_value());
    EXPECT_EQ(tooLong.error().kind(), Kind::BadRecordLength);
    // The text must be refused before anything is written, so the old name survives the failure.
    EXPECT_EQ(fileBytes(), before);

    ASSERT_TRUE(m_store.writeName(SlotNumber(1), ""));
    // The size is given because a plain literal would end at its first zero byte.
    EXPECT_EQ(fileBytes().substr(256, 2), std::string("\0\0", 2));
    EXPECT_EQ(m_store.loadName(SlotNumber(1)).value_or("?"), "");
}

TEST_F(SlotStoreTest, WriteKeepsTheRestOfTheRecordAndOtherRecords) {
    // Twenty records, 2560 bytes, reach past the last slot record. Of these the write may change
    // only four, from offset 384 on: 02 00 and "hi".
    std::string file = RecordBytes::filled(20, '\xaa');
    prepare(file);
    ASSERT_TRUE(m_store.writeName(SlotNumber(2), "hi"));
    RecordBytes::put(file, 4, RecordBytes::field("hi"));
    EXPECT_EQ(fileBytes(), file);
}

TEST_F(SlotStoreTest, ClearWritesBlanksThatLaterReadsRejectAndGrowsAnEmptyFile) {
    const auto cleared = m_store.clearSlot(SlotNumber(3));
    ASSERT_TRUE(cleared.has_value());
    // A clear returns the blanks it wrote, not just success.
    EXPECT_EQ(*cleared, std::string(20, ' '));

    const std::string bytes = fileBytes();
    // Slot 3 has records 5 and 13. The second starts at 1536, so the file grows to 1556 bytes and
    // not to the record's end.
    ASSERT_EQ(bytes.size(), SlotStore::recordOffset(13) + 20);
    EXPECT_EQ(bytes.substr(SlotStore::recordOffset(5), 20), std::string(20, ' '));
    EXPECT_EQ(bytes.substr(SlotStore::recordOffset(13), 20), std::string(20, ' '));
    for (const int record : {5, 13}) {
        const auto text = m_store.readText(record);
        ASSERT_FALSE(text.has_value());
        EXPECT_EQ(text.error().kind(), Kind::BadRecordLength);
    }
}

TEST_F(SlotStoreTest, BytesOutsideTheSlotRecordsSurviveEveryOperation) {
    // Twenty-two records, so that there are bytes to lose on both sides of the slots: records 1
    // and 2 before them and 19 to 22 after.
    std::string file = RecordBytes::filled(22, '\x5a');
    prepare(file);
    const SlotNumber slot(5);
    ASSERT_TRUE(m_store.writeName(slot, "name"));
    ASSERT_TRUE(m_store.writePath(slot, "/bin/true"));
    ASSERT_TRUE(m_store.clearSlot(SlotNumber(1)));
    ASSERT_TRUE(m_store.clearSlot(SlotNumber(8)));
    // Many of these reads fail, as the cleared slots and the 0x5a filler give lengths above 126. A
    // failed read must leave the file alone too.
    for (const SlotNumber each : SlotNumber::all()) {
        (void)m_store.loadName(each);  // only the file's bytes matter here
        (void)support::StoredPath::read(m_store, each);
    }
    RecordBytes::put(file, 7, RecordBytes::field("name"));
    RecordBytes::put(file, 15, RecordBytes::field("/bin/true"));
    // Name and path of slot 1, then of slot 8. Only the first 20 bytes of each turn blank; the
    // filler after them stays.
    for (const int record : {3, 11, 10, 18}) {
        RecordBytes::put(file, record, std::string(20, ' '));
    }
    EXPECT_EQ(fileBytes(), file);
}

TEST_F(SlotStoreTest, EveryAccessResolvesTheFileAgainstTheCurrentDirectory) {
    ASSERT_TRUE(m_store.writeName(SlotNumber(1), "here"));
    std::filesystem::create_directory("elsewhere");
    // A store that fixed its full path when it was constructed would still find the file from
    // here, and the next check would fail.
    std::filesystem::current_path("elsewhere");
    EXPECT_FALSE(m_store.loadName(SlotNumber(1)).has_value());
    EXPECT_FALSE(std::filesystem::exists(fileName));
    std::filesystem::current_path("..");
    EXPECT_EQ(m_store.loadName(SlotNumber(1)).value_or("?"), "here");
}

// A whole record: the field, then filler up to the record's end.
std::string wholeRecord(std::string_view field, char filler) {
    std::string bytes(field);
    bytes.resize(RecordBytes::recordSize, filler);
    return bytes;
}

struct SwapCase {
    const char* what;
    std::string file;
    // Slot numbers from 1 to 8, in the order they are passed to swapSlots.
    int first;
    int second;
    std::string expected;  // the file afterwards
};

// A swap moves all 128 bytes of each of the four records, whatever they hold, and no other
// byte; records past the end of the file count as zero bytes, as they read once it grows, and
// the file grows only as far as other bytes need.
TEST_F(SlotStoreTest, ASwapExchangesTheSlotsRecordsByteForByte) {
    const std::string zeros(RecordBytes::recordSize, '\0');
    // Slots 1 and 4 named, each record with bytes of its own after the text.
    std::string named = RecordBytes::filled(20, '.');
    // Slot 1 has records 3 and 11, slot 4 has 6 and 14. The four fillers differ, so a swap that
    // moved only the text, or mixed up names and paths, would show.
    RecordBytes::put(named, 3, wholeRecord(RecordBytes::field("One"), 'a'));
    RecordBytes::put(named, 6, wholeRecord(RecordBytes::field("Four"), 'b'));
    RecordBytes::put(named, 11, wholeRecord(RecordBytes::field("/bin/one"), 'c'));
    RecordBytes::put(named, 14, wholeRecord(RecordBytes::field("/bin/four"), 'd'));
    std::string namedSwapped = named;
    RecordBytes::put(namedSwapped, 3, wholeRecord(RecordBytes::field("Four"), 'b'));
    RecordBytes::put(namedSwapped, 6, wholeRecord(RecordBytes::field("One"), 'a'));
    RecordBytes::put(namedSwapped, 11, wholeRecord(RecordBytes::field("/bin/four"), 'd'));
    RecordBytes::put(namedSwapped, 14, wholeRecord(RecordBytes::field("/bin/one"), 'c'));

    // Slot 1 written, its path ending the file; slot 8 never written, its path record past
    // the end.
    std::string shortFile = RecordBytes::filled(2, 'x');
    RecordBytes::put(shortFile, 3, wholeRecord(RecordBytes::field("One"), 'a'));
    // Left without filler, so the file ends at 1280 + 10 = 1290, in the middle of record 11.
    RecordBytes::put(shortFile, 11, RecordBytes::field("/bin/one"));
    std::string toNeverWritten = shortFile;
    // Slot 8 had no bytes in the file, so slot 1 receives whole records of zeros. The path field
    // moves to record 18 and the file ends at 2176 + 10 = 2186, without the 118 zeros that would
    // complete the record.
    RecordBytes::put(toNeverWritten, 3, zeros);
    RecordBytes::put(toNeverWritten, 10, wholeRecord(RecordBytes::field("One"), 'a'));
    RecordBytes::put(toNeverWritten, 11, zeros);
    RecordBytes::put(toNeverWritten, 18, RecordBytes::field("/bin/one"));

    // Slot 2 cleared, slot 3 named in Windows-1252 ("Caf\xe9").
    std::string cleared = RecordBytes::filled(20, '-');
    RecordBytes::put(cleared, 4, std::string(20, ' '));
    RecordBytes::put(cleared, 12, std::string(20, ' '));
    // A lone 0xe9 is not valid UTF-8, so a swap that decoded the text on its way could not
    // reproduce these bytes.
    RecordBytes::put(cleared, 5, wholeRecord(RecordBytes::field("Caf\xe9"), '\xff'));
    RecordBytes::put(cleared, 13, wholeRecord(RecordBytes::field("/bin/caf\xe9"), '\x01'));
    std::string clearedSwapped = cleared;
    RecordBytes::put(clearedSwapped, 4, wholeRecord(RecordBytes::field("Caf\xe9"), '\xff'));
    RecordBytes::put(clearedSwapped, 12, wholeRecord(RecordBytes::field("/bin/caf\xe9"), '\x01'));
    // The 20 blanks together with the '-' filler that was behind them in the record.
    RecordBytes::put(clearedSwapped, 5, wholeRecord(std::string(20, ' '), '-'));
    RecordBytes::put(clearedSwapped, 13, wholeRecord(std::string(20, ' '), '-'));

    const std::string withTail = named + "tail past record 20";
    std::string withTailSwapped = namedSwapped + "tail past record 20";
    // All four records of slots 5 and 6 lie past these 256 bytes, so zeros would change places
    // with zeros and nothing needs writing.
    const std::string twoRecords = RecordBytes::filled(2, 'h');

    const std::vector<SwapCase> cases = {
        {"two named slots", named, 1, 4, namedSwapped},
        {"the same two the other way round", named, 4, 1, namedSwapped},
        {"a named slot and a never-written one past the end", shortFile, 1, 8, toNeverWritten},
        {"back again: the file keeps its new length", toNeverWritten, 8, 1,
         [&] {
             std::string back = shortFile;
             // The file is not shortened again: the 10 bytes that held the path in record 18
             // become zeros.
             RecordBytes::put(back, 18, std::string(RecordBytes::field("/bin/one").size(), '\0'));
             return back;
         }()},
        {"a cleared slot and one in the other system's encoding", cleared, 2, 3, clearedSwapped},
        {"bytes before record 3 and after record 18 stay", withTail, 1, 4, withTailSwapped},
        {"two slots never written: the file does not grow", twoRecords, 5, 6, twoRecords},
        {"a slot with itself", named, 4, 4, named},
    };
    // The checks do not stop the loop, so one failing case does not hide the others.
    for (const SwapCase& c : cases) {
        prepare(c.file);
        const auto swapped = m_store.swapSlots(SlotNumber(c.first), SlotNumber(c.second));
        EXPECT_TRUE(swapped.has_value()) << c.what;
        EXPECT_EQ(fileBytes(), c.expected) << c.what;
    }

    // What the bar then reads follows the bytes.
    prepare(shortFile);
    ASSERT_TRUE(m_store.swapSlots(SlotNumber(1), SlotNumber(8)));
    EXPECT_EQ(m_store.loadName(SlotNumber(8)).value_or("?"), "One");
    EXPECT_EQ(support::StoredPath::read(m_store, SlotNumber(8)).value_or("?"), "/bin/one");
    // Slot 1 now holds zeros, a length of 0, and so reads as empty instead of failing.
    EXPECT_EQ(m_store.loadName(SlotNumber(1)).value_or("?"), "");
    EXPECT_EQ(support::StoredPath::read(m_store, SlotNumber(1)).value_or("?"), "");
}

// A swap is an edit of a file the bar has read: with none there, nothing is made.
TEST_F(SlotStoreTest, ASwapWithoutAFileFailsAndMakesNone) {
    // Unlike writeName, writePath and clearSlot, which make a missing file.
    const auto swapped = m_store.swapSlots(SlotNumber(1), SlotNumber(2));
    ASSERT_FALSE(swapped.has_value());
    EXPECT_EQ(swapped.error().kind(), Kind::CannotOpen);
    EXPECT_EQ(swapped.error().reason(), RecordFileError::Reason::FileMissing);
    EXPECT_FALSE(std::filesystem::exists(fileName));
}

}  // namespace
