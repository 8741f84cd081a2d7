// Files dropped on a slot in edit mode, as Windows has them: programs by their path, and
// shortcuts, made here through the shell's own link object, by what they start.
#include "launch/DroppedProgram.h"

#include <windows.h>

#include <objbase.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "platform/PathText.h"
#include "tests/support/SavedShortcut.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using launch::DroppedProgram;
using launch::DropRefusal;
using support::SavedShortcut;
using support::ScratchDirectory;
namespace fs = std::filesystem;

class DroppedProgramWindowsTest : public ::testing::Test {
protected:
    DroppedProgramWindowsTest() {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        fs::create_directory("my tools");
        fs::create_directory("100%");
        for (const char* name :
             {"my tools\\Run It.exe", "my tools\\tidy.BAT", "my tools\\x.cmd",
              "my tools\\notes.txt", "my tools\\wow!.bat", "100%\\run.cmd", "100%\\run.exe"}) {
            ScratchDirectory::writeFile(name, "");
        }
    }
    ~DroppedProgramWindowsTest() override { CoUninitialize(); }

    std::string at(const char* name) const {
        return platform::PathText::utf8(m_directory.path() / name);
    }

    void shortcut(const char* name, const char* target, const wchar_t* arguments) const {
        SavedShortcut::save(m_directory.path() / name, m_directory.path() / target, arguments);
    }

    ScratchDirectory m_directory;
};

TEST_F(DroppedProgramWindowsTest, ProgramsAndShortcutsToThemBecomeASlotsProgramAndName) {
    shortcut("Editor.lnk", "my tools\\Run It.exe", L"");
    shortcut("Editor two.lnk", "my tools\\Run It.exe", L"--new \"two words\" C:\\dir\\");
    shortcut("Tidy up.lnk", "my tools\\tidy.BAT", L"  ");
    shortcut("Percent.lnk", "100%\\run.exe", L"--all");
    const std::string program = at("my tools\\Run It.exe");
    const struct {
        const char* file;
        std::string commandLine;
        std::string name;
    } cases[] = {
        {"my tools\\Run It.exe", program, "Run It"},
        {"my tools\\tidy.BAT", at("my tools\\tidy.BAT"), "tidy"},
        {"my tools\\x.cmd", at("my tools\\x.cmd"), "x"},
        {"Editor.lnk", program, "Editor"},
        {"Editor two.lnk", '"' + program + R"(" --new "two words" C:\dir\)", "Editor two"},
        {"Tidy up.lnk", at("my tools\\tidy.BAT"), "Tidy up"},
        {"100%\\run.exe", at("100%\\run.exe"), "run"},  // no batch file: "%" is harmless
        {"Percent.lnk", '"' + at("100%\\run.exe") + "\" --all", "Percent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_TRUE(DroppedProgram::mayBeProgram(at(c.file)));
        const auto dropped = DroppedProgram::read(at(c.file));
        EXPECT_TRUE(dropped.has_value());
        if (dropped) {
            EXPECT_EQ(dropped->commandLine(), c.commandLine);
            EXPECT_EQ(dropped->name(), c.name);
        }
    }
}

// What a shortcut starts only shows once it is read, so the drag's cursor lets it through.
// A batch file that the bar could never start is refused rather than stored: one given
// arguments, which would hand the interpreter a whole command line, and one whose path the
// interpreter would read otherwise even inside quotes.
TEST_F(DroppedProgramWindowsTest, WhatCannotBeAProgramIsRefusedWithItsReason) {
    shortcut("Notes.lnk", "my tools\\notes.txt", L"");
    shortcut("Folder.lnk", "my tools", L"");
    shortcut("Tidy.lnk", "my tools\\tidy.BAT", L"--all");
    shortcut("Wow.lnk", "my tools\\wow!.bat", L"");
    shortcut("Percent.lnk", "100%\\run.cmd", L"");
    shortcut("Percent with arguments.lnk", "100%\\run.cmd", L"x");
    ScratchDirectory::writeFile("Fake.lnk", "no shortcut");
    // A shortcut is read up to 1 MiB: zeros after its last block are harmless below that.
    constexpr std::size_t mebibyte = std::size_t{1024} * 1024;
    for (const auto& [name, size] :
         {std::pair{"Padded.lnk", mebibyte}, {"Huge.lnk", mebibyte + 1}}) {
        shortcut(name, "my tools\\Run It.exe", L"");
        std::string bytes = ScratchDirectory::readFile(name);
        bytes.resize(size, '\0');
        ScratchDirectory::writeFile(name, bytes);
    }
    const auto padded = DroppedProgram::read(at("Padded.lnk"));
    ASSERT_TRUE(padded.has_value());
    EXPECT_EQ(padded->commandLine(), at("my tools\\Run It.exe"));
    const struct {
        const char* file;
        bool mayBeProgram;
        DropRefusal refusal;
    } cases[] = {
        {"my tools\\notes.txt", false, DropRefusal::NotAProgram},
        {"my tools", false, DropRefusal::NotAProgram},
        {"missing.exe", false, DropRefusal::NotAProgram},
        {"Notes.lnk", true, DropRefusal::BrokenEntry},
        {"Folder.lnk", true, DropRefusal::BrokenEntry},
        {"Fake.lnk", true, DropRefusal::BrokenEntry},
        {"Huge.lnk", true, DropRefusal::TooLarge},
        {"Tidy.lnk", true, DropRefusal::BatchArguments},
        {"Wow.lnk", true, DropRefusal::UnsafeBatchPath},
        {"Percent.lnk", true, DropRefusal::UnsafeBatchPath},
        {"Percent with arguments.lnk", true, DropRefusal::BatchArguments},
        {"100%\\run.cmd", true, DropRefusal::UnsafeBatchPath},
        {"my tools\\wow!.bat", true, DropRefusal::UnsafeBatchPath},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(DroppedProgram::mayBeProgram(at(c.file)), c.mayBeProgram);
        const auto dropped = DroppedProgram::read(at(c.file));
        EXPECT_FALSE(dropped.has_value());
        if (!dropped) {
            EXPECT_EQ(dropped.error(), c.refusal);
        }
    }
}

}  // namespace
