// The record file on Windows: text in the system's ANSI code page, files held by other
// programs or marked read-only, and files written by each build.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "store/SlotNumber.h"
#include "store/SlotStore.h"
#include "store/Windows1252.h"
#include "tests/WrittenFiles.h"
#include "tests/store/LinuxWrittenSlots.h"
#include "tests/store/WindowsWrittenSlots.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/StoredPath.h"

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
    const auto read = support::StoredPath::read(m_store, SlotNumber(1));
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

// Linux writes UTF-8, which reads as such here, characters the code page lacks included. An
// edit writes the code page, and only into the field being edited.
TEST_F(RecordFileWindowsTest, AFileWrittenByTheLinuxBuildShowsItsNamesAndPaths) {
    using support::LinuxWrittenSlots;
    prepare(support::linuxWrittenFile);
    for (const SlotNumber slot : SlotNumber::all()) {
        const auto name = m_store.loadName(slot);
        const auto path = support::StoredPath::read(m_store, slot);
        if (slot.value() == LinuxWrittenSlots::clearedSlot) {
            EXPECT_EQ(failureOf(name), Kind::BadRecordLength);
            EXPECT_EQ(failureOf(path), Kind::BadRecordLength);
            continue;
        }
        EXPECT_EQ(name.value_or("?"), LinuxWrittenSlots::shownNames[slot.index()]) << slot.value();
        EXPECT_EQ(path.value_or("?"), LinuxWrittenSlots::shownPaths[slot.index()]) << slot.value();
    }
    EXPECT_EQ(fileBytes(), support::linuxWrittenFile);

    ASSERT_TRUE(m_store.writeName(SlotNumber(7), "\xc3\x84\xc3\xb6\xc3\xbc \xc3\x9f!"));
    std::string expected(support::linuxWrittenFile);
    RecordBytes::put(expected, 9, RecordBytes::field("\xc4\xf6\xfc \xdf!"));
    EXPECT_EQ(fileBytes(), expected);
    EXPECT_EQ(failureOf(m_store.writeName(SlotNumber(3), "\xd0\x9f")), Kind::Unrepresentable);
    EXPECT_EQ(fileBytes(), expected);
}

// A field that is valid UTF-8 with a multi-byte sequence reads as UTF-8; any other in the code
// page. Text in the code page that happens to form UTF-8, rare as it is, reads as UTF-8 too.
TEST_F(RecordFileWindowsTest, AFieldInUtf8ReadsAsUtf8AndAnyOtherInTheCodePage) {
    const struct {
        const char* what;
        std::string stored;
        std::string read;
    } cases[] = {
        {"ASCII", "Notepad", "Notepad"},
        {"code page 1252", "Caf\xe9 \x80", "Café €"},
        {"UTF-8", "Caf\xc3\xa9 \xd0\x96", "Café Ж"},
        {"UTF-8 and 1252 mixed: all of it is the code page", "Caf\xe9 \xc3\xa9", "Café Ã©"},
        {"a sequence cut short at the end", "Caf\xc3", "CafÃ"},
        {"an overlong form", "\xc0\xaf", "À¯"},
        {"a surrogate half", "\xed\xa0\x80", "í\u00a0€"},
        {"code page text that happens to form UTF-8", "\xc3\xa9", "é"},
    };
    for (const auto& c : cases) {
        std::string file;
        RecordBytes::put(file, 3, RecordBytes::field(c.stored));
        prepare(file);
        EXPECT_EQ(m_store.loadName(SlotNumber(1)).value_or("?"), c.read) << c.what;
    }
}

// A path that reads as UTF-8 may still be one in the code page, so both readings come, the
// UTF-8 one first; every other path has the code page's reading alone.
TEST_F(RecordFileWindowsTest, APathInUtf8AlsoReadsInTheCodePage) {
    const struct {
        std::string stored;
        std::vector<std::string> readings;
    } cases[] = {
        {"C:\\Tools\\run.exe", {"C:\\Tools\\run.exe"}},
        {"C:\\Caf\xe9\\run.exe", {"C:\\Café\\run.exe"}},
        {"C:\\\xd0\x96\\run.exe", {"C:\\Ж\\run.exe", "C:\\Ð–\\run.exe"}},
        {"C:\\\xc3\xa9\\run.exe", {"C:\\é\\run.exe", "C:\\Ã©\\run.exe"}},
    };
    for (const auto& c : cases) {
        std::string file;
        RecordBytes::put(file, 11, RecordBytes::field(c.stored));
        prepare(file);
        const auto readings = m_store.readPathReadings(SlotNumber(1), store::ReadFor::Running);
        EXPECT_TRUE(readings.has_value()) << c.stored;
        std::vector<std::string> texts;
        for (const store::PathReading& reading :
             readings.value_or(std::vector<store::PathReading>{})) {
            EXPECT_EQ(reading.shown, reading.text) << c.stored;
            texts.push_back(reading.text);
        }
        EXPECT_EQ(texts, c.readings) << c.stored;
        EXPECT_EQ(support::StoredPath::read(m_store, SlotNumber(1)).value_or("?"),
                  c.readings.front())
            << c.stored;
    }
}

// The Linux build reads code page 1252 with a table of its own; it must agree with Windows
// for every byte, the five that the code page leaves undefined included.
TEST_F(RecordFileWindowsTest, TheLinuxBuildsCodePage1252IsWindowsOwn) {
    for (int byte = 0; byte <= 0xff; ++byte) {
        const std::string bytes(1, static_cast<char>(byte));
        wchar_t wide[2] = {};
        if (MultiByteToWideChar(1252, 0, bytes.data(), 1, wide, 2) != 1) {
            ADD_FAILURE() << "Windows reads no character from byte " << byte;
            continue;
        }
        char utf8[4] = {};
        const int length = WideCharToMultiByte(CP_UTF8, 0, wide, 1, utf8, 4, nullptr, nullptr);
        EXPECT_EQ(store::Windows1252::toUtf8(bytes), std::string(utf8, length)) << byte;
    }
}

// The Linux build's tests read a record file that this build wrote. Written again through the
// store, it must come out byte for byte the same, so that both speak of one file.
TEST_F(RecordFileWindowsTest, TheStoreStillWritesTheFileThatTheLinuxTestsRead) {
    using support::WindowsWrittenSlots;
    for (const SlotNumber slot : SlotNumber::all()) {
        if (slot.value() == WindowsWrittenSlots::clearedSlot) {
            ASSERT_TRUE(m_store.clearSlot(slot));
            continue;
        }
        ASSERT_TRUE(m_store.writeName(slot, WindowsWrittenSlots::names[slot.index()]));
        ASSERT_TRUE(m_store.writePath(slot, WindowsWrittenSlots::paths[slot.index()]));
    }
    EXPECT_EQ(fileBytes(), support::windowsWrittenFile);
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

// Runs a program of the Unix side, as Wine can, and waits for it; false where there is no Unix
// side to ask. Wine may tell of the program's end before it is done, so done tells.
bool runUnix(std::wstring line, const std::function<bool()>& done) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return false;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    for (int tries = 0; tries < 100 && !done(); ++tries) {
        Sleep(20);
    }
    return done();
}

bool exists(const wchar_t* name) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(name, &found);
    if (search == INVALID_HANDLE_VALUE) {
        return false;
    }
    FindClose(search);
    return true;
}

// A pipe under the name, as a user may make in a Unix folder under Wine. Windows itself
// cannot remove it.
bool makeUnixPipe(const wchar_t* name) {
    return runUnix(std::wstring(L"Z:\\usr\\bin\\mkfifo ") + name, [name] { return exists(name); });
}

bool removeUnixFile(const wchar_t* name) {
    return runUnix(std::wstring(L"Z:\\bin\\rm ") + name, [name] { return !exists(name); });
}

// A folder, or a pipe, in the file's place: the cause to name is that it is no file, not the
// access that Windows denies for it, and no read or write waits on the pipe. Nothing is made.
TEST_F(RecordFileWindowsTest, AFolderOrPipeInTheFilesPlaceCannotBeOpened) {
    const struct {
        const char* what;
        std::function<bool()> make;
        std::function<bool()> remove;
    } cases[] = {
        {"a folder", [] { return fs::create_directory(fileName); },
         [] { return RemoveDirectoryW(fileName) != FALSE; }},
        {"a pipe", [] { return makeUnixPipe(fileName); }, [] { return removeUnixFile(fileName); }},
    };
    for (const auto& c : cases) {
        if (!c.make()) {
            std::cout << "skipped without a Unix side: " << c.what << '\n';
            continue;
        }
        auto done = std::async(std::launch::async, [this] {
            const auto failureOf = [](const auto& result) {
                return result ? RecordFileError(Kind::BadRecordLength) : result.error();
            };
            return std::vector{failureOf(m_store.loadName(SlotNumber(1))),
                               failureOf(support::StoredPath::read(m_store, SlotNumber(1))),
                               failureOf(m_store.makeFile()),
                               failureOf(m_store.writeName(SlotNumber(1), "Mine")),
                               failureOf(m_store.writePath(SlotNumber(2), "C:\\a.exe")),
                               failureOf(m_store.clearSlot(SlotNumber(3)))};
        });
        if (done.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            ADD_FAILURE() << c.what << ": the store waits on it";
            std::fflush(stdout);
            std::_Exit(1);  // the store's thread cannot be freed
        }
        for (const RecordFileError& failure : done.get()) {
            EXPECT_EQ(failure.kind(), Kind::CannotOpen) << c.what;
            EXPECT_EQ(failure.reason(), store::RecordFileError::Reason::NotAFile) << c.what;
        }
        ASSERT_TRUE(c.remove()) << c.what << " was replaced";
    }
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
