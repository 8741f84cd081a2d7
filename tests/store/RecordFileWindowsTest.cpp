// The record file on Windows: text in the system's ANSI code page, files held by other
// programs or marked read-only, and a file written by the Linux build.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "store/SlotNumber.h"
#include "store/SlotStore.h"
#include "tests/LinuxWrittenFile.h"
#include "tests/store/LinuxWrittenSlots.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;
using store::RecordFileError;
using store::SlotNumber;
using store::SlotStore;
using support::RecordBytes;
using support::ScratchDirectory;
using Kind = RecordFileError::Kind;

constexpr const wchar_t* fileName = L"C12323.txt";

std::optional<Kind> failureOf(const auto& result) {
    return result ? std::nullopt : std::optional<Kind>(result.error().kind());
}

class RecordFileWindowsTest : public ::testing::Test {
protected:
    static std::string fileBytes() { return ScratchDirectory::readFile(fileName); }
    static void prepare(std::string_view bytes) { ScratchDirectory::writeFile(fileName, bytes); }

    ScratchDirectory m_directory;
    const SlotStore m_store;
};

// Wine gives the C locale the code page 1252; the cases below are written for it.
TEST_F(RecordFileWindowsTest, TextIsStoredInTheAnsiCodePage) {
    ASSERT_EQ(GetACP(), 1252u) << "run under a Wine whose ANSI code page is 1252 (LC_ALL=C.UTF-8)";
    ASSERT_TRUE(m_store.writeName(SlotNumber(1), "Caf\xc3\xa9"));
    EXPECT_EQ(fileBytes().substr(SlotStore::recordOffset(3)), std::string("\x04\x00"
                                                                          "Caf\xe9",
                                                                          6));
    EXPECT_EQ(m_store.loadName(SlotNumber(1)).value_or("?"), "Caf\xc3\xa9");

    // Every byte of the code page reads as a character and is written back as that byte.
    std::string everyByte;
    for (int byte = 0x20; byte <= 0xff; byte += 2) {
        everyByte.push_back(static_cast<char>(byte));
    }
    std::string file = fileBytes();
    RecordBytes::put(file, 11, RecordBytes::field(everyByte));
    prepare(file);
    const auto read = m_store.readPath(SlotNumber(1));
    ASSERT_TRUE(read.has_value());
    ASSERT_TRUE(m_store.writePath(SlotNumber(1), *read));
    EXPECT_EQ(fileBytes(), file);
}

// A character the code page lacks is never replaced by a stand-in such as "?": the write
// fails and the file keeps every byte.
TEST_F(RecordFileWindowsTest, ACharacterTheCodePageLacksIsRefusedAndTheFileKept) {
    std::string file = RecordBytes::filled(20, 'k');
    RecordBytes::put(file, 3, RecordBytes::field("Old"));
    prepare(file);
    for (const char* text : {"\xd0\x96", "Caf\xc3\xa9 \xd0\x96", "\xe2\x82\xac\xf0\x9f\x99\x82"}) {
        const auto written = m_store.writeName(SlotNumber(1), text);
        EXPECT_EQ(failureOf(written), Kind::Unrepresentable) << text;
        EXPECT_EQ(fileBytes(), file) << text;
    }
    EXPECT_EQ(m_store.loadName(SlotNumber(1)).value_or("?"), "Old");
}

TEST_F(RecordFileWindowsTest, AFileWrittenByTheLinuxBuildGivesTheSameAsciiTexts) {
    using support::LinuxWrittenSlots;
    prepare(support::linuxWrittenFile);
    for (const SlotNumber slot : SlotNumber::all()) {
        const auto name = m_store.loadName(slot);
        const auto path = m_store.readPath(slot);
        if (slot.value() == LinuxWrittenSlots::clearedSlot) {
            EXPECT_EQ(failureOf(name), Kind::BadRecordLength);
            EXPECT_EQ(failureOf(path), Kind::BadRecordLength);
            continue;
        }
        EXPECT_EQ(path.value_or("?"), LinuxWrittenSlots::paths[slot.index()]) << slot.value();
        if (slot.value() == LinuxWrittenSlots::nonAsciiSlot) {
            // The UTF-8 bytes read as code page 1252 characters, one for each byte.
            EXPECT_EQ(name.value_or("?"),
                      "\xc3\x83\xe2\x80\x9e\xc3\x83\xc2\xb6\xc3\x83\xc2\xbc "
                      "\xc3\x83\xc5\xb8");
            continue;
        }
        EXPECT_EQ(name.value_or("?"), LinuxWrittenSlots::names[slot.index()]) << slot.value();
        // Written back here, an ASCII text keeps its bytes.
        EXPECT_TRUE(m_store.writeName(slot, LinuxWrittenSlots::names[slot.index()]))
            << slot.value();
    }
    EXPECT_EQ(fileBytes(), support::linuxWrittenFile);
}

// While another program holds the file without sharing it, every access fails with the
// system's reason in words, and the file is untouched once it is let go.
TEST_F(RecordFileWindowsTest, AFileHeldByAnotherProgramCannotBeOpened) {
    std::string file = RecordBytes::filled(20, 'h');
    RecordBytes::put(file, 3, RecordBytes::field("Held"));
    prepare(file);
    const HANDLE held = CreateFileW(fileName, GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const auto name = m_store.loadName(SlotNumber(1));
    const auto written = m_store.writeName(SlotNumber(1), "Mine");
    const auto cleared = m_store.clearSlot(SlotNumber(1));
    CloseHandle(held);
    EXPECT_EQ(failureOf(name), Kind::CannotOpen);
    EXPECT_EQ(failureOf(written), Kind::CannotOpen);
    EXPECT_EQ(failureOf(cleared), Kind::CannotOpen);
    ASSERT_FALSE(written.has_value());
    EXPECT_EQ(written.error().cause().value(), ERROR_SHARING_VIOLATION);
    EXPECT_FALSE(written.error().cause().message().empty());
    EXPECT_EQ(fileBytes(), file);
}

TEST_F(RecordFileWindowsTest, AReadOnlyFileServesReadsAndRefusesWrites) {
    std::string file = RecordBytes::filled(20, 'r');
    RecordBytes::put(file, 3, RecordBytes::field("Kept"));
    prepare(file);
    ASSERT_TRUE(SetFileAttributesW(fileName, FILE_ATTRIBUTE_READONLY));
    if (const HANDLE writable = CreateFileW(fileName, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                            FILE_ATTRIBUTE_NORMAL, nullptr);
        writable != INVALID_HANDLE_VALUE) {
        CloseHandle(writable);
        SetFileAttributesW(fileName, FILE_ATTRIBUTE_NORMAL);
        GTEST_SKIP() << "this system writes read-only files anyway, as Wine does when run as root";
    }
    EXPECT_EQ(m_store.loadName(SlotNumber(1)).value_or("?"), "Kept");
    const auto written = m_store.writeName(SlotNumber(1), "Mine");
    EXPECT_EQ(failureOf(written), Kind::CannotOpen);
    ASSERT_FALSE(written.has_value());
    EXPECT_EQ(written.error().cause(), std::errc::permission_denied);
    EXPECT_EQ(failureOf(m_store.clearSlot(SlotNumber(1))), Kind::CannotOpen);
    SetFileAttributesW(fileName, FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(fileBytes(), file);
}

// The folder is the cause to name, not the access that Windows denies for it.
TEST_F(RecordFileWindowsTest, AFolderInTheFilesPlaceCannotBeOpened) {
    fs::create_directory(fileName);
    EXPECT_EQ(failureOf(m_store.loadName(SlotNumber(1))), Kind::CannotOpen);
    const auto written = m_store.writeName(SlotNumber(1), "Mine");
    EXPECT_EQ(failureOf(written), Kind::CannotOpen);
    ASSERT_FALSE(written.has_value());
    EXPECT_EQ(written.error().reason(), store::RecordFileError::Reason::NotAFile);
    EXPECT_TRUE(fs::is_directory(fileName));
}

// The system's texts reach the user, so they come in UTF-8 whatever the code page.
TEST_F(RecordFileWindowsTest, ReasonsAreTheSystemsOwnTextsInUtf8) {
    fs::create_directory(fileName);
    const auto failed = m_store.writeName(SlotNumber(1), "Mine");
    ASSERT_FALSE(failed.has_value());
    const std::error_code cause = failed.error().cause();
    std::wstring system(512, L'\0');
    system.resize(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, static_cast<DWORD>(cause.value()), 0, system.data(),
                                 static_cast<DWORD>(system.size()), nullptr));
    ASSERT_FALSE(system.empty());
    const std::string message = cause.message();
    std::wstring roundTrip(message.size(), L'\0');
    roundTrip.resize(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, message.data(),
                                         static_cast<int>(message.size()), roundTrip.data(),
                                         static_cast<int>(roundTrip.size())));
    EXPECT_FALSE(roundTrip.empty());
    EXPECT_TRUE(system.starts_with(roundTrip)) << message;
    EXPECT_FALSE(message.ends_with('.') || message.ends_with('\n')) << message;
}

}  // namespace
