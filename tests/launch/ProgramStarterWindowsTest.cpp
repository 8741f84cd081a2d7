// Starting programs on Windows: real .exe and .bat markers, started the way the bar starts a
// slot's program.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "launch/ProgramStarter.h"
#include "platform/PathText.h"
#include "tests/support/Marker.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using launch::ProgramStarter;
using platform::PathText;
using support::Marker;
using support::ScratchDirectory;
namespace fs = std::filesystem;

fs::path markerProgram() {
    std::wstring self(32768, L'\0');
    self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    return fs::path(self).parent_path() / L"marker-program.exe";
}

// A batch file that notes beside itself its arguments as it got them, then each without its
// quotes, and its current folder, as the marker program does.
constexpr std::string_view batchMarker =
    "@echo off\r\n"
    "setlocal enabledelayedexpansion\r\n"
    "echo arguments=%*> \"%~f0.part\"\r\n"
    ":next\r\n"
    "if [%1]==[] goto done\r\n"
    "set \"argument=%~1\"\r\n"
    "echo argument=!argument!>> \"%~f0.part\"\r\n"
    "shift\r\n"
    "goto next\r\n"
    ":done\r\n"
    "cd>> \"%~f0.part\"\r\n"
    "move /y \"%~f0.part\" \"%~f0.started\" > nul\r\n";

// How the marker program notes the start of a program in a normal window with the busy
// cursor, in the folder given.
std::string startedNormally(const std::string& folder) {
    return "directory=" + folder + "\nshow=" + std::to_string(SW_SHOWNORMAL) + "\nfeedback=1\n";
}

class ProgramStarterWindowsTest : public ::testing::Test {
protected:
    // The marker program under another name, in a folder of the scratch directory.
    fs::path program(const fs::path& relative) const {
        const fs::path copy = m_directory.path() / relative;
        fs::create_directories(copy.parent_path());
        fs::copy_file(markerProgram(), copy, fs::copy_options::overwrite_existing);
        return copy;
    }

    fs::path batch(const fs::path& relative) const {
        const fs::path file = m_directory.path() / relative;
        fs::create_directories(file.parent_path());
        ScratchDirectory::writeFile(file, batchMarker);
        return file;
    }

    static fs::path noteOf(const fs::path& program) {
        return fs::path(program.native() + L".started");
    }

    bool start(const std::string& commandLine, const std::vector<std::string>& files = {}) const {
        return m_starter.startProgram(commandLine, {.extraArguments = files}).has_value();
    }

    ScratchDirectory m_directory;
    const std::string m_here = PathText::utf8(m_directory.path());
    const ProgramStarter m_starter{};
};

TEST_F(ProgramStarterWindowsTest, AnExistingProgramStartsAsItIsInANormalWindowInTheBarsFolder) {
    const fs::path started = program(L"my tools\\run me.exe");
    ASSERT_TRUE(start(PathText::utf8(started)));
    EXPECT_EQ(Marker::waitFor(noteOf(started)), "arguments=0\n" + startedNormally(m_here));
}

TEST_F(ProgramStarterWindowsTest, OtherTextIsACommandLineAsWindowsSplitsItWithNoShell) {
    const fs::path started = program(L"my tools\\prog.exe");
    ASSERT_TRUE(start("\"" + PathText::utf8(started) + "\" \"two words\" three & mkdir pwned"));
    EXPECT_EQ(Marker::waitFor(noteOf(started)),
              "arguments=5\nargument=two words\nargument=three\nargument=&\nargument=mkdir\n"
              "argument=pwned\n" +
                  startedNormally(m_here));
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(ProgramStarterWindowsTest, ABareProgramNameIsLookedUpOnPath) {
    const fs::path probe = program(L"bin\\vornic-probe.exe");
    fs::create_directory("elsewhere");
    fs::current_path("elsewhere");
    const std::wstring oldPath = _wgetenv(L"PATH") != nullptr ? _wgetenv(L"PATH") : L"";
    SetEnvironmentVariableW(L"PATH", (probe.parent_path().native() + L";" + oldPath).c_str());
    const bool started = start("vornic-probe hello");
    SetEnvironmentVariableW(L"PATH", oldPath.c_str());
    ASSERT_TRUE(started);
    EXPECT_EQ(Marker::waitFor(noteOf(probe)),
              "arguments=1\nargument=hello\n" + startedNormally(m_here + "\\elsewhere"));
}

// Quoted for the interpreter, a name that holds "&" stays one name and runs no second command.
TEST_F(ProgramStarterWindowsTest, ABatchFileRunsThroughTheSystemsCommandInterpreter) {
    for (const wchar_t* name : {L"my tools\\run me.bat", L"odd\\run & mkdir pwned.cmd"}) {
        const fs::path file = batch(name);
        ASSERT_TRUE(start(PathText::utf8(file))) << PathText::utf8(file);
        EXPECT_EQ(Marker::waitFor(noteOf(file)), "arguments=\r\n" + m_here + "\r\n")
            << PathText::utf8(file);
    }
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists(m_directory.path() / "odd" / "pwned"));
}

// The interpreter would start a file named cmd.exe in the current folder before its own;
// the bar takes the one in the system folder.
TEST_F(ProgramStarterWindowsTest, ACommandInterpreterInTheCurrentFolderIsNeverUsed) {
    const fs::path impostor = program(L"cmd.exe");
    const fs::path file = batch(L"run.bat");
    ASSERT_TRUE(start(PathText::utf8(file)));
    EXPECT_TRUE(Marker::waitFor(noteOf(file)).has_value());
    EXPECT_TRUE(Marker::staysAbsent(noteOf(impostor)));
}

// "%" and "!" are expanded even inside quotes, and "^" and '"' are special there, so such a
// path could make the interpreter run something else; it is not started at all.
TEST_F(ProgramStarterWindowsTest, BatchFilesTheInterpreterCouldMisreadAreNotStarted) {
    std::vector<fs::path> refused;
    for (const wchar_t* name : {L"100%.bat", L"%PATH%.bat", L"wow!.cmd", L"a^b.bat"}) {
        refused.push_back(batch(name));
        EXPECT_FALSE(start(PathText::utf8(refused.back()))) << PathText::utf8(refused.back());
    }
    const fs::path plain = batch(L"plain.bat");
    EXPECT_FALSE(start(PathText::utf8(plain) + " argument"));
    EXPECT_FALSE(start("\"" + PathText::utf8(plain) + "\" argument"));
    // Files dropped on a batch slot are held to the same rule, one by one.
    for (const std::string file : {"C:\\100%.txt", "C:\\%PATH%", "C:\\wow!.txt", "C:\\a^b.txt",
                                   "say \"hi\"", "two\r\nlines"}) {
        EXPECT_FALSE(start(PathText::utf8(plain), {"C:\\fine.txt", file})) << file;
    }
    refused.push_back(plain);
    for (const fs::path& file : refused) {
        EXPECT_TRUE(Marker::staysAbsent(noteOf(file))) << PathText::utf8(file);
    }
}

// Dropped files: each one argument that the program reads back exactly, whatever its blanks,
// quotes and backslashes.
TEST_F(ProgramStarterWindowsTest, FurtherArgumentsReachAProgramUnchanged) {
    const std::vector<std::string> files = {m_here + "\\a file.txt",
                                            "C:\\",
                                            "C:\\dir with blanks\\",
                                            "\\\\server\\share\\x.txt",
                                            "he said \"hi\"",
                                            "",
                                            "tab\tthere",
                                            "100% & more ^!",
                                            "Caf\xc3\xa9 \xd0\x96"};
    std::string expected = "arguments=" + std::to_string(files.size()) + "\n";
    for (const std::string& file : files) {
        expected += "argument=" + file + "\n";
    }
    const fs::path started = program(L"my tools\\open.exe");
    ASSERT_TRUE(start(PathText::utf8(started), files));
    EXPECT_EQ(Marker::waitFor(noteOf(started)), expected + startedNormally(m_here));

    // A command line keeps its own arguments, and the files come after them.
    const fs::path other = program(L"my tools\\other.exe");
    ASSERT_TRUE(
        start("\"" + PathText::utf8(other) + "\" --view \"two words\"", {files[0], files[2]}));
    EXPECT_EQ(Marker::waitFor(noteOf(other)),
              "arguments=4\nargument=--view\nargument=two words\nargument=" + files[0] +
                  "\nargument=" + files[2] + "\n" + startedNormally(m_here));
}

// A batch file reads each argument with plain quotes around it, so its path comes through as
// it is: a trailing backslash stays single, and "&" or brackets run nothing.
TEST_F(ProgramStarterWindowsTest, FurtherArgumentsReachABatchFileUnchanged) {
    const std::vector<std::string> files = {m_here + "\\a file.txt",
                                            "C:\\dir with blanks\\",
                                            "C:\\",
                                            "x & mkdir pwned",
                                            "(a)=b,c;d",
                                            ""};
    const fs::path file = batch(L"my tools\\open.bat");
    ASSERT_TRUE(start(PathText::utf8(file), files));
    std::string expected = "arguments=";
    for (const std::string& argument : files) {
        expected += (&argument == files.data() ? "\"" : " \"") + argument + '"';
    }
    expected += "\r\n";
    for (const std::string& argument : files) {
        expected += "argument=" + argument + "\r\n";
    }
    EXPECT_EQ(Marker::waitFor(noteOf(file)), expected + m_here + "\r\n");
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(ProgramStarterWindowsTest, FailuresAreReportedAtOnce) {
    ScratchDirectory::writeFile("notes.txt", "not a program\r\n");
    fs::create_directory("folder");
    for (const std::string& text :
         {std::string(""), std::string("   "), m_here + "\\missing\\program.exe",
          std::string("no-such-program-anywhere --flag"), m_here + "\\notes.txt",
          m_here + "\\folder"}) {
        EXPECT_FALSE(start(text)) << text;
    }
}

}  // namespace
