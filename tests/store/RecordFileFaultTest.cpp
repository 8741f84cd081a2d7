// The store under faults of the file system and of other programs. In every case the process
// goes on (the test itself survives), each operation reports what happened, and no byte
// outside the field being written changes.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "store/RecordFile.h"
#include "store/SlotNumber.h"
#include "store/SlotStore.h"
#include "tests/support/FailingDisk.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/StoredPath.h"
#include "tests/support/WithoutFileOverride.h"

namespace {

namespace fs = std::filesystem;
using store::RecordFileError;
using store::Result;
using store::SlotNumber;
using store::SlotStore;
using support::RecordBytes;
using support::ScratchDirectory;
using Kind = RecordFileError::Kind;
using Reason = RecordFileError::Reason;

constexpr const char* fileName = "C12323.txt";
const std::string blanks(20, ' ');

// Runs one store call under a lowered file size limit and restores the limit before anything
// else writes, the test's own output included.
template <typename Call>
auto underFileSizeLimit(rlim_t limit, Call call) {
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit lowered = saved;
    lowered.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &lowered);
    auto result = call();
    setrlimit(RLIMIT_FSIZE, &saved);
    return result;
}

// A clear as a write: done, or failed with its error.
Result<void> asDone(const Result<std::string>& result) {
    return result ? Result<void>() : std::unexpected(result.error());
}

// What a store call gave, without its value: done, or failed with a kind.
std::optional<Kind> failureOf(const auto& result) {
    return result ? std::nullopt : std::optional<Kind>(result.error().kind());
}

// Why a store call failed; nothing for one that worked.
std::optional<Reason> reasonOf(const auto& result) {
    return result ? std::nullopt : std::optional<Reason>(result.error().reason());
}

struct DiskCase {
    const char* what;
    int writesThatWork;
    int flushesThatWork;
    std::function<Result<void>(const SlotStore&)> operation;
    std::vector<int> unrestored;  // the records the failure names
    std::string expected;         // the file afterwards
};

class RecordFileFaultTest : public ::testing::Test {
protected:
    // The process-wide setting that the program's main() makes, without which the file size
    // limit would end the test.
    RecordFileFaultTest() { store::RecordFile::prepareProcess(); }

    static std::string fileBytes() { return ScratchDirectory::readFile(fileName); }
    static void prepare(std::string_view bytes) { ScratchDirectory::writeFile(fileName, bytes); }

    // Runs each case on a fresh copy of file, on a disk that fails as the case says: the
    // operation fails with an I/O error that names the records it could not put back, and
    // leaves the file as the case expects.
    void expectDiskFailures(const std::string& file, const std::vector<DiskCase>& cases) const {
        for (const DiskCase& c : cases) {
            prepare(file);
            const Result<void> result = [&] {
                const support::FailingDisk disk(c.writesThatWork, c.flushesThatWork);
                return c.operation(m_store);
            }();
            EXPECT_FALSE(result.has_value()) << c.what;
            if (!result) {
                EXPECT_EQ(result.error().kind(), Kind::ReadWrite) << c.what;
                EXPECT_EQ(result.error().cause(), std::errc::io_error) << c.what;
                EXPECT_EQ(result.error().unrestoredRecords(), c.unrestored) << c.what;
            }
            EXPECT_EQ(fileBytes(), c.expected) << c.what;
        }
    }

    ScratchDirectory m_directory;
    const SlotStore m_store;
};

struct LimitCase {
    const char* what;
    std::string file;
    rlim_t limit;
    std::function<Result<void>(const SlotStore&)> write;
    std::string expected;  // the file afterwards
    bool done;
};

TEST_F(RecordFileFaultTest, FileSizeLimitReachedWhileAWriteExtendsTheFile) {
    // Records 1 to 11, slot 2's path record starting right at the end.
    std::string file = RecordBytes::filled(11, 'o');
    RecordBytes::put(file, 3, RecordBytes::field("Old"));
    RecordBytes::put(file, 11, RecordBytes::field("/old"));
    const std::size_t end = file.size();
    const std::string withTail = file + "tail";

    const auto writePath2 = [](const SlotStore& store) {
        return store.writePath(SlotNumber(2), "/bin/true");  // 11 bytes from the end on
    };
    const auto clearSlot2 = [](const SlotStore& store) {
        return asDone(store.clearSlot(SlotNumber(2)));
    };
    const auto clearSlot1 = [](const SlotStore& store) {
        return asDone(store.clearSlot(SlotNumber(1)));
    };
    // 1303 bytes: slot 1 named "Keep" with a path that ends the file. Under a limit of 1295
    // its name clears, then its path record stops halfway.
    std::string keep = RecordBytes::filled(10, 'k');
    RecordBytes::put(keep, 3, RecordBytes::field("Keep"));
    RecordBytes::put(keep, 11, RecordBytes::field("/usr/games/keep-going"));
    ASSERT_EQ(keep.size(), 1303u);
    std::string renamed = file;
    RecordBytes::put(renamed, 3, RecordBytes::field("New"));

    const std::vector<LimitCase> cases = {
        {"limit before the record: nothing is written", file, 1000, writePath2, file, false},
        {"limit inside the field: the part written is taken back", file, end + 4, writePath2, file,
         false},
        {"field over the old end and the limit: old bytes and size come back", withTail, end + 6,
         writePath2, withTail, false},
        {"a write below the limit still works", file, 1000,
         [](const SlotStore& store) { return store.writeName(SlotNumber(1), "New"); }, renamed,
         true},
        {"a clear that fails at the path record puts the cleared name back", file, end, clearSlot2,
         file, false},
        {"a clear that fails halfway through the path record leaves every byte", keep, 1295,
         clearSlot1, keep, false},
    };
    for (const LimitCase& c : cases) {
        prepare(c.file);
        const Result<void> result = underFileSizeLimit(c.limit, [&] { return c.write(m_store); });
        if (c.done) {
            EXPECT_TRUE(result.has_value()) << c.what;
        } else {
            EXPECT_FALSE(result.has_value()) << c.what;
            if (!result) {
                EXPECT_EQ(result.error().kind(), Kind::ReadWrite) << c.what;
                EXPECT_EQ(result.error().cause(), std::errc::file_too_large) << c.what;
                EXPECT_EQ(result.error().unrestoredRecords(), std::vector<int>()) << c.what;
            }
        }
        EXPECT_EQ(fileBytes(), c.expected) << c.what;
    }

    // With the limit lifted the same write goes through.
    prepare(file);
    ASSERT_TRUE(m_store.writePath(SlotNumber(2), "/bin/true"));
    RecordBytes::put(file, 12, RecordBytes::field("/bin/true"));
    EXPECT_EQ(fileBytes(), file);
}

// A disk that fails part way through and goes on failing fails the putting back as well. The
// failure then names each record that may not hold its old bytes, and only those: a record
// that was never changed, or came back, is not named.
TEST_F(RecordFileFaultTest, ADiskThatKeepsFailingFailsThePuttingBackTooAndTheErrorSaysWhere) {
    std::string file = RecordBytes::filled(20, 'o');
    RecordBytes::put(file, 4, RecordBytes::field("Old"));
    RecordBytes::put(file, 12, RecordBytes::field("/old"));
    std::string nameCleared = file;
    RecordBytes::put(nameCleared, 4, blanks);
    std::string bothCleared = nameCleared;
    RecordBytes::put(bothCleared, 12, blanks);
    std::string renamed = file;
    RecordBytes::put(renamed, 4, RecordBytes::field("New"));

    const auto clearSlot2 = [](const SlotStore& store) {
        return asDone(store.clearSlot(SlotNumber(2)));
    };
    const std::vector<DiskCase> cases = {
        {"a clear that fails at once changes nothing and needs nothing put back",
         0,
         0,
         clearSlot2,
         {},
         file},
        {"the path's write fails, then putting the name back", 1, 1, clearSlot2, {4}, nameCleared},
        {"the path's flush fails, then putting either back",
         2,
         1,
         clearSlot2,
         {4, 12},
         bothCleared},
        {"the path comes back but cannot be flushed", 3, 1, clearSlot2, {4, 12}, nameCleared},
        {"a name's flush fails, then its rewrite",
         1,
         0,
         [](const SlotStore& store) { return store.writeName(SlotNumber(2), "New"); },
         {4},
         renamed},
    };
    expectDiskFailures(file, cases);
}

// A swap writes its four records and flushes once; a failure at any point takes back what was
// written, and where the disk fails the putting back too, the error names the records that
// may not hold their old bytes.
TEST_F(RecordFileFaultTest, ASwapThatFailsPartWayIsTakenBack) {
    // Slots 2 and 3, names in records 4 and 5, paths in records 12 and 13.
    std::string file = RecordBytes::filled(20, 'o');
    RecordBytes::put(file, 4, RecordBytes::field("Two"));
    RecordBytes::put(file, 5, RecordBytes::field("Three"));
    RecordBytes::put(file, 12, RecordBytes::field("/bin/two"));
    RecordBytes::put(file, 13, RecordBytes::field("/bin/three"));
    const auto record = [](const std::string& bytes, int number) {
        return bytes.substr(RecordBytes::offset(number), RecordBytes::recordSize);
    };
    std::string namesSwapped = file;
    RecordBytes::put(namesSwapped, 4, record(file, 5));
    RecordBytes::put(namesSwapped, 5, record(file, 4));
    std::string allSwapped = namesSwapped;
    RecordBytes::put(allSwapped, 12, record(file, 13));
    RecordBytes::put(allSwapped, 13, record(file, 12));

    const auto swap2And3 = [](const SlotStore& store) {
        return store.swapSlots(SlotNumber(2), SlotNumber(3));
    };
    const std::vector<DiskCase> cases = {
        {"the first write fails: nothing changed, nothing to put back", 0, 0, swap2And3, {}, file},
        {"the third write fails, and so does putting the names back",
         2,
         0,
         swap2And3,
         {4, 5},
         namesSwapped},
        {"the one flush fails, and every rewrite", 4, 0, swap2And3, {4, 5, 12, 13}, allSwapped},
        {"everything comes back but cannot be flushed", 8, 0, swap2And3, {4, 5, 12, 13}, file},
    };
    expectDiskFailures(file, cases);

    // Four writes and one flush are all that a swap takes.
    prepare(file);
    const Result<void> done = [&] {
        const support::FailingDisk disk(4, 1);
        return m_store.swapSlots(SlotNumber(2), SlotNumber(3));
    }();
    EXPECT_TRUE(done.has_value());
    EXPECT_EQ(fileBytes(), allSwapped);

    // A disk that fails part way and then works again, as at a file size limit: a swap that
    // moves a program past the limit puts every record back and leaves the file as it was.
    std::string shortFile = RecordBytes::filled(11, 's');
    RecordBytes::put(shortFile, 3, RecordBytes::field("One"));
    RecordBytes::put(shortFile, 11, RecordBytes::field("/bin/one"));
    prepare(shortFile);
    const Result<void> limited = underFileSizeLimit(
        RecordBytes::offset(12), [&] { return m_store.swapSlots(SlotNumber(1), SlotNumber(8)); });
    EXPECT_FALSE(limited.has_value());
    if (!limited) {
        EXPECT_EQ(limited.error().cause(), std::errc::file_too_large);
        EXPECT_EQ(limited.error().unrestoredRecords(), std::vector<int>());
    }
    EXPECT_EQ(fileBytes(), shortFile);
}

// What may not be written is not swapped either, and stays as it was.
TEST_F(RecordFileFaultTest, ASwapIsRefusedWhereTheFileCannotBeReadOrWritten) {
    std::string stored = RecordBytes::filled(20, 's');
    RecordBytes::put(stored, 3, RecordBytes::field("One"));
    RecordBytes::put(stored, 4, RecordBytes::field("Two"));
    for (const fs::perms mode : {fs::perms::none, fs::perms::owner_read}) {
        prepare(stored);
        fs::permissions(fileName, mode);
        const support::WithoutFileOverride asUser;
        const auto swapped = m_store.swapSlots(SlotNumber(1), SlotNumber(2));
        EXPECT_EQ(failureOf(swapped), Kind::CannotOpen);
        EXPECT_EQ(reasonOf(swapped), Reason::NoPermission);
        fs::permissions(fileName, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(fileBytes(), stored);
    }
}

struct PlaceCase {
    const char* what;
    std::function<void(const fs::path& folder)> setUp;  // run in the folder
    std::optional<Kind> readFailure;                    // none: reads give the stored texts
    std::optional<Kind> writeFailure;                   // none: writes go through
    Reason reason = Reason::Unknown;                    // of every failure
    std::optional<Reason> readReason = std::nullopt;    // of a read's, where it differs
};

// Each case gets its own folder, since a folder may be made read-only. The store finds the
// file by its bare name in the current directory. A failure says why, as a value that a
// message can name, and a pipe or device in the file's place never stops the store.
TEST_F(RecordFileFaultTest, RecordFileOrItsFolderCannotBeWritten) {
    std::string stored = RecordBytes::filled(20, 's');
    RecordBytes::put(stored, 3, RecordBytes::field("Name"));
    RecordBytes::put(stored, 11, RecordBytes::field("/path"));
    RecordBytes::put(stored, 5, blanks);
    const auto readOnly = [](const fs::path& path) {
        fs::permissions(path,
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    };
    const auto storeFile = [&](const fs::path& folder) {
        ScratchDirectory::writeFile(folder / fileName, stored);
    };

    const std::vector<PlaceCase> cases = {
        {"read-only file",
         [&](const fs::path& folder) {
             storeFile(folder);
             readOnly(folder / fileName);
         },
         std::nullopt, Kind::CannotOpen, Reason::NoPermission},
        {"read-only folder without the file", readOnly, Kind::CannotOpen, Kind::CannotOpen,
         Reason::NoPermission, Reason::FileMissing},  // a read only finds no file
        {"read-only folder with a writable file",
         [&](const fs::path& folder) {
             storeFile(folder);
             readOnly(folder);
         },
         std::nullopt, std::nullopt},
        {"a folder named C12323.txt",
         [&](const fs::path& folder) {
             fs::create_directory(folder / fileName);
             ScratchDirectory::writeFile(folder / fileName / "inside", "kept");
         },
         Kind::CannotOpen, Kind::CannotOpen, Reason::NotAFile},
        {"a pipe named C12323.txt, read-only so that opening it to read could wait",
         [&](const fs::path& folder) { ASSERT_EQ(mkfifo((folder / fileName).c_str(), 0444), 0); },
         Kind::CannotOpen, Kind::CannotOpen, Reason::NotAFile},
        {"a link to a device in the file's place",
         [&](const fs::path& folder) { fs::create_symlink("/dev/null", folder / fileName); },
         Kind::CannotOpen, Kind::CannotOpen, Reason::NotAFile},
        {"the folder removed while it is the current directory",
         [&](const fs::path& folder) { fs::remove_all(folder); }, Kind::CannotOpen,
         Kind::CannotOpen, Reason::FolderMissing},
    };
    int number = 0;
    for (const PlaceCase& c : cases) {
        const fs::path folder = m_directory.path() / ("case" + std::to_string(++number));
        fs::create_directory(folder);
        fs::current_path(folder);
        c.setUp(folder);
        const fs::path fileBefore = folder / fileName;
        const bool wasFile = fs::is_regular_file(fileBefore);
        {
            const support::WithoutFileOverride asUser;
            const auto name = m_store.loadName(SlotNumber(1));
            const auto path = support::StoredPath::read(m_store, SlotNumber(1));
            const auto cleared = m_store.loadName(SlotNumber(3));
            const auto named = m_store.writeName(SlotNumber(2), "Two");
            const auto pathed = m_store.writePath(SlotNumber(8), "/bin/sh");
            const auto clear = m_store.clearSlot(SlotNumber(1));
            EXPECT_EQ(failureOf(name), c.readFailure) << c.what;
            EXPECT_EQ(failureOf(path), c.readFailure) << c.what;
            if (!c.readFailure) {
                EXPECT_EQ(name.value_or("?"), "Name") << c.what;
                EXPECT_EQ(path.value_or("?"), "/path") << c.what;
                EXPECT_EQ(failureOf(cleared), Kind::BadRecordLength) << c.what;
            }
            EXPECT_EQ(failureOf(named), c.writeFailure) << c.what;
            EXPECT_EQ(failureOf(pathed), c.writeFailure) << c.what;
            EXPECT_EQ(failureOf(clear), c.writeFailure) << c.what;
            const Reason readReason = c.readReason.value_or(c.reason);
            EXPECT_EQ(reasonOf(name).value_or(readReason), readReason) << c.what;
            for (const auto reason : {reasonOf(named), reasonOf(clear)}) {
                EXPECT_EQ(reason.value_or(c.reason), c.reason) << c.what;
            }
        }
        fs::current_path(m_directory.path());
        std::error_code ignored;  // the folder of the last case is gone
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);

        if (!wasFile) {
            EXPECT_FALSE(fs::is_regular_file(fileBefore)) << c.what << ": a file was made";
            continue;
        }
        std::string expected = stored;
        if (!c.writeFailure) {
            RecordBytes::put(expected, 4, RecordBytes::field("Two"));
            RecordBytes::put(expected, 18, RecordBytes::field("/bin/sh"));
            RecordBytes::put(expected, 3, blanks);
            RecordBytes::put(expected, 11, blanks);
        }
        EXPECT_EQ(ScratchDirectory::readFile(fileBefore), expected) << c.what;
    }
    EXPECT_EQ(ScratchDirectory::readFile(m_directory.path() / "case4" / fileName / "inside"),
              "kept");
}

struct ChangeCase {
    const char* what;
    std::function<void()> change;     // what the other program does
    std::optional<std::string> path;  // slot 2's path read afterwards; none: the read fails
    Kind failure = Kind::ReadWrite;
};

// Another program changes the file between two accesses: the next read sees the change, and
// a write keeps every byte of the other program's outside its own field.
TEST_F(RecordFileFaultTest, FileChangedByAnotherProgramBetweenAccesses) {
    std::string original = RecordBytes::filled(20, 'o');
    RecordBytes::put(original, 4, RecordBytes::field("Old"));
    RecordBytes::put(original, 12, RecordBytes::field("/old"));
    const std::size_t pathAt = RecordBytes::offset(12);

    const auto overwrite = [](std::size_t at, std::string_view bytes) {
        std::fstream file(fileName, std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(static_cast<std::streamoff>(at));
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    };
    const std::vector<ChangeCase> cases = {
        {"path rewritten in place, bytes after record 18 too",
         [&] {
             overwrite(pathAt, RecordBytes::field("/other"));
             overwrite(RecordBytes::offset(19), std::string(128, 'X'));
         },
         "/other"},
        {"replaced by a new file under the same name",
         [] {
             std::string replacement = RecordBytes::filled(13, 'n');
             RecordBytes::put(replacement, 12, RecordBytes::field("/new"));
             ScratchDirectory::writeFile("replacement", replacement);
             fs::rename("replacement", fileName);
         },
         "/new"},
        {"grown by three records",
         [] { std::ofstream(fileName, std::ios::binary | std::ios::app) << std::string(384, 'g'); },
         "/old"},
        {"slot cleared", [&] { overwrite(pathAt, blanks); }, std::nullopt, Kind::BadRecordLength},
        {"cut inside the path field", [&] { fs::resize_file(fileName, pathAt + 3); }, std::nullopt,
         Kind::ReadWrite},
        {"cut before the path record", [&] { fs::resize_file(fileName, pathAt); }, ""},
        {"removed", [] { fs::remove(fileName); }, std::nullopt, Kind::CannotOpen},
    };
    const auto bytesNow = [] {
        return fs::exists(fileName) ? std::optional(fileBytes()) : std::nullopt;
    };
    for (const ChangeCase& c : cases) {
        prepare(original);
        EXPECT_EQ(support::StoredPath::read(m_store, SlotNumber(2)).value_or("?"), "/old")
            << c.what;
        c.change();
        const std::optional<std::string> changed = bytesNow();

        const auto path = support::StoredPath::read(m_store, SlotNumber(2));
        if (c.path) {
            EXPECT_EQ(path.value_or("?"), *c.path) << c.what;
        } else {
            EXPECT_FALSE(path.has_value()) << c.what;
            if (!path) {
                EXPECT_EQ(path.error().kind(), c.failure) << c.what;
            }
        }
        EXPECT_EQ(bytesNow(), changed) << c.what << ": the read changed the file";

        EXPECT_TRUE(m_store.writeName(SlotNumber(2), "Mine")) << c.what;
        std::string expected = changed.value_or("");
        RecordBytes::put(expected, 4, RecordBytes::field("Mine"));
        EXPECT_EQ(fileBytes(), expected) << c.what;
    }
}

}  // namespace
