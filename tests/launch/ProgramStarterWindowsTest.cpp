// Starting programs on Windows: real .exe and .bat markers, started the way the bar starts a
// slot's program.
#include <windows.h>

#include <aclapi.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "launch/ProgramStarter.h"
#include "platform/PathText.h"
#include "platform/WindowsErrorCategory.h"
#include "tests/support/Marker.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/TextStart.h"

namespace {

using launch::ProgramStarter;
using platform::PathText;
using support::Marker;
using support::ScratchDirectory;
using support::TextStart;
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
        return TextStart::start(m_starter, commandLine, files).has_value();
    }

    // Both the plan and the start refuse the text with that reason, and nothing starts.
    void expectRefused(const std::string& commandLine, const std::vector<std::string>& files,
                       std::errc reason) const {
        const launch::LaunchPlan plan = TextStart::plan(m_starter, commandLine, files);
        const auto checked = plan.readiness();
        ASSERT_FALSE(checked.has_value()) << commandLine;
        EXPECT_EQ(checked.error(), reason) << commandLine;
        const auto started = m_starter.start(plan);
        ASSERT_FALSE(started.has_value()) << commandLine;
        EXPECT_EQ(started.error(), reason) << commandLine;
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

// PATH for the length of a test, with the given folders before the system's own.
class PathBefore {
public:
    explicit PathBefore(const std::wstring& folders) {
        std::wstring old(GetEnvironmentVariableW(L"PATH", nullptr, 0), L'\0');
        old.resize(GetEnvironmentVariableW(L"PATH", old.data(), static_cast<DWORD>(old.size())));
        m_old = old;
        SetEnvironmentVariableW(L"PATH", (folders + L";" + old).c_str());
    }
    ~PathBefore() { SetEnvironmentVariableW(L"PATH", m_old.c_str()); }
    PathBefore(const PathBefore&) = delete;
    PathBefore& operator=(const PathBefore&) = delete;

private:
    std::wstring m_old;
};

TEST_F(ProgramStarterWindowsTest, ABareProgramNameIsLookedUpOnPath) {
    const fs::path probe = program(L"bin\\vornic-probe.exe");
    fs::create_directory("elsewhere");
    fs::current_path("elsewhere");
    const PathBefore path(probe.parent_path().native());
    ASSERT_TRUE(start("vornic-probe hello"));
    EXPECT_EQ(Marker::waitFor(noteOf(probe)),
              "arguments=1\nargument=hello\n" + startedNormally(m_here + "\\elsewhere"));
}

// Windows would look in the bar's folder and the current folder first, where a program of
// that name could have been planted, and so in a folder that PATH names relatively. The bar
// takes the program from the system folders and PATH's full folders alone, and starts it by
// its full path.
TEST_F(ProgramStarterWindowsTest, ABareNameIsNeverTakenFromTheCurrentFolder) {
    const fs::path planted = program(L"vornic-tool.exe");
    const fs::path relative = program(L"bin\\vornic-tool.exe");
    const fs::path real = program(L"my tools\\vornic-tool.exe");
    const PathBefore path(L"bin;;.;\"" + real.parent_path().native() + L"\"");
    const struct {
        std::string text;
        std::string started;
    } cases[] = {
        {"vornic-tool.exe \"a b\" c", "arguments=2\nargument=a b\nargument=c\n"},
        {"vornic-tool \"a b\" c", "arguments=2\nargument=a b\nargument=c\n"},
        {"VORNIC-TOOL.EXE", "arguments=0\n"},
        {"vornic-tool.exe", "arguments=0\n"},  // a file of that name lies in the current folder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const bool started = start(c.text);
        EXPECT_TRUE(started);
        if (started) {
            EXPECT_EQ(Marker::waitFor(noteOf(real)), c.started + startedNormally(m_here));
        }
        fs::remove(noteOf(real));
    }
    // The last start may still be ending after its note is written, and Windows keeps a
    // running program's file: it goes once that start has ended.
    std::error_code inUse;
    for (int attempt = 0; !fs::remove(real, inUse) && inUse && attempt < 100; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_FALSE(inUse) << inUse.message();
    expectRefused("vornic-tool.exe x", {}, std::errc::no_such_file_or_directory);
    EXPECT_FALSE(start("vornic-tool.exe"));
    EXPECT_TRUE(Marker::staysAbsent(noteOf(planted)));
    EXPECT_TRUE(Marker::staysAbsent(noteOf(relative)));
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

// Windows drops the dots and blanks that end a name, and runs the batch file through the
// interpreter, which would read the rest of the command line as commands of its own.
TEST_F(ProgramStarterWindowsTest, ACommandLineThatStartsABatchFileByAnyNameIsRefused) {
    const fs::path file = batch(L"b.bat");
    const fs::path other = batch(L"c.CMD");
    const std::string b = PathText::utf8(file);
    const std::string c = PathText::utf8(other);
    for (const std::string& text : {
             '"' + b + ".\" arg %OS% &mkdir PWNED",
             '"' + b + "..\" arg &mkdir PWNED",
             '"' + b + " \" arg &mkdir PWNED",
             '"' + b.substr(0, b.size() - 3) + "BaT. .\" &mkdir PWNED",
             '"' + c + ".\" &mkdir PWNED",
             std::string(".\\b.bat. x &mkdir PWNED"),
             std::string(".\\b.bat x &mkdir PWNED"),
         }) {
        expectRefused(text, {}, std::errc::invalid_argument);
        expectRefused(text, {"C:\\a.txt"}, std::errc::invalid_argument);
    }
    EXPECT_TRUE(Marker::staysAbsent(noteOf(file)));
    EXPECT_TRUE(Marker::staysAbsent(noteOf(other)));
    EXPECT_FALSE(fs::exists("PWNED"));
}

// Named as one file with dots or blanks after it, a batch file still runs as a batch file
// does: through the interpreter, with its path and each dropped file in plain quotes.
TEST_F(ProgramStarterWindowsTest, ABatchFileNamedWithTrailingDotsOrBlanksRunsAsABatchFile) {
    const fs::path file = batch(L"my tools\\run.bat");
    const std::vector<std::string> files = {"x&mkdir PWNED", "(a)"};
    for (const char* suffix : {".", "..", " ", ". ."}) {
        const std::string text = PathText::utf8(file) + suffix;
        ASSERT_TRUE(start(text, files)) << text;
        EXPECT_EQ(Marker::waitFor(noteOf(file)),
                  "arguments=\"x&mkdir PWNED\" \"(a)\"\r\nargument=x&mkdir PWNED\r\n"
                  "argument=(a)\r\n" +
                      m_here + "\r\n")
            << text;
        fs::remove(noteOf(file));
        expectRefused(text, {"C:\\100%.txt"}, std::errc::invalid_argument);
    }
    EXPECT_TRUE(Marker::staysAbsent(noteOf(file)));
    EXPECT_FALSE(fs::exists("PWNED"));
    EXPECT_FALSE(fs::exists(m_directory.path() / "my tools" / "PWNED"));
}

// Windows passes on at most 32,766 characters of command line and the interpreter reads at
// most 8191: a start that needs more is refused whole instead of cut short.
TEST_F(ProgramStarterWindowsTest, ACommandLineLongerThanTheSystemTakesIsRefusedWhole) {
    const fs::path started = program(L"long\\open.exe");
    const std::string path = PathText::utf8(started);
    // The quoted path, then each file after a blank; they hold no blank, so none is quoted.
    std::vector<std::string> files(700, std::string(45, 'f'));
    files.back().append(32766 - (path.size() + 2) - 700 * 46, 'g');
    ASSERT_TRUE(start(path, files));
    const auto note = Marker::waitFor(noteOf(started));
    ASSERT_TRUE(note.has_value());
    EXPECT_TRUE(note->starts_with("arguments=700\n")) << note->substr(0, 20);
    EXPECT_TRUE(note->contains("\nargument=" + files.back() + "\n"));
    fs::remove(noteOf(started));
    files.back().push_back('h');
    expectRefused(path, files, std::errc::argument_list_too_long);
    expectRefused(path,
                  std::vector<std::string>(1000, m_here + "\\a-file-of-forty-seven-chars.txt"),
                  std::errc::argument_list_too_long);

    // The interpreter gets "\"path\" \"file\" ...\"" after /c; this batch notes its last file.
    const fs::path file = m_directory.path() / "long" / "last.bat";
    ScratchDirectory::writeFile(file,
                                "@echo off\r\n>\"%~f0.part\" echo %~5\r\n"
                                "move /y \"%~f0.part\" \"%~f0.started\" > nul\r\n");
    const std::string batchPath = PathText::utf8(file);
    std::vector<std::string> parts(4, std::string(1600, 'p'));
    parts.push_back(std::string(8191 - 4 - (batchPath.size()) - 5 * 3 - 4 * 1600, 'q'));
    ASSERT_TRUE(start(batchPath, parts));
    EXPECT_EQ(Marker::waitFor(noteOf(file)), parts.back() + "\r\n");
    fs::remove(noteOf(file));
    parts.back().push_back('r');
    expectRefused(batchPath, parts, std::errc::value_too_large);  // the interpreter's limit
    EXPECT_TRUE(Marker::staysAbsent(noteOf(started)));
    EXPECT_TRUE(Marker::staysAbsent(noteOf(file)));
}

// A program that reads its command line in the ANSI code page gets a look-alike for each
// character the code page lacks: a quote for a full-width quote would give it arguments that
// nobody passed. Look-alikes that split nothing, and characters the code page has, pass.
TEST_F(ProgramStarterWindowsTest, AnArgumentThatBestFitWouldSplitIsRefused) {
    const fs::path started = program(L"fit\\open.exe");
    const std::string path = PathText::utf8(started);
    for (const std::string file : {"C:\\a\xef\xbc\x82 --evil \xef\xbc\x82"
                                   "b.txt",
                                   "C:\\dir\xef\xbc\xbc"
                                   "..\\b.txt"}) {
        expectRefused(path, {file}, std::errc::invalid_argument);
        expectRefused('"' + path + "\" --view", {file}, std::errc::invalid_argument);
    }
    expectRefused('"' + path + "\" \xef\xbc\x82 --evil", {}, std::errc::invalid_argument);
    EXPECT_TRUE(Marker::staysAbsent(noteOf(started)));

    const std::vector<std::string> files = {
        "C:\\\xef\xbc\xa1\xef\xbd\x82"
        "c.txt",
        "C:\\Caf\xc3\xa9.txt"};
    ASSERT_TRUE(start(path, files));
    EXPECT_EQ(Marker::waitFor(noteOf(started)), "arguments=2\nargument=" + files[0] +
                                                    "\nargument=" + files[1] + "\n" +
                                                    startedNormally(m_here));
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

// The processes this test has started that are still there.
std::set<DWORD> childProcesses() {
    std::set<DWORD> children;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "no process snapshot: " << GetLastError();
        return children;
    }
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ParentProcessID == GetCurrentProcessId()) {
            children.insert(entry.th32ProcessID);
        }
    }
    CloseHandle(snapshot);
    return children;
}

// The call itself says why: no program was started that could fail later. A program that is
// not there is found missing before the system is asked; the error is the system's own where
// the system refused.
TEST_F(ProgramStarterWindowsTest, FailuresAreReportedAtOnce) {
    ScratchDirectory::writeFile("notes.txt", "not a program\r\n");
    fs::create_directory("folder");
    const auto system = [](DWORD code) {
        return std::error_code(static_cast<int>(code), platform::WindowsErrorCategory::instance());
    };
    const std::error_code missing = std::make_error_code(std::errc::no_such_file_or_directory);
    // Where Wine's answer differs from the one Windows gives, either is taken.
    const struct {
        std::string text;
        std::vector<std::error_code> errors;
    } cases[] = {
        {"", {missing}},
        {"   ", {missing}},
        {m_here + "\\missing\\program.exe", {missing}},
        {"no-such-program-anywhere --flag", {missing}},
        {m_here + "\\notes.txt", {system(ERROR_BAD_EXE_FORMAT)}},
        // Windows denies a folder access, Wine finds it no handle of a program.
        {m_here + "\\folder", {system(ERROR_ACCESS_DENIED), system(ERROR_INVALID_HANDLE)}},
    };
    const std::set<DWORD> before = childProcesses();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto started = TextStart::start(m_starter, c.text);
        const std::error_code error = started.has_value() ? std::error_code() : started.error();
        EXPECT_TRUE(std::ranges::find(c.errors, error) != c.errors.end())
            << (started ? std::string("started")
                        : error.category().name() + (":" + std::to_string(error.value())) + " " +
                              error.message());
    }
    std::vector<DWORD> started;
    std::ranges::set_difference(childProcesses(), before, std::back_inserter(started));
    EXPECT_EQ(started, std::vector<DWORD>{});
}

}  // namespace

namespace {

// Lets everyone add files to the folder, as a shared folder may.
void openToEveryone(const fs::path& folder) {
    EXPLICIT_ACCESSW everyone{};
    wchar_t world[] = L"Everyone";
    everyone.grfAccessPermissions = FILE_ADD_FILE | FILE_DELETE_CHILD | FILE_LIST_DIRECTORY |
                                    FILE_TRAVERSE | SYNCHRONIZE | READ_CONTROL;
    everyone.grfAccessMode = GRANT_ACCESS;
    everyone.grfInheritance = NO_INHERITANCE;
    everyone.Trustee.TrusteeForm = TRUSTEE_IS_NAME;
    everyone.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
    everyone.Trustee.ptstrName = world;
    PACL old = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_EQ(GetNamedSecurityInfoW(folder.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                    nullptr, nullptr, &old, nullptr, &descriptor),
              ERROR_SUCCESS);
    PACL added = nullptr;
    ASSERT_EQ(SetEntriesInAclW(1, &everyone, old, &added), ERROR_SUCCESS);
    std::wstring name = folder.native();
    EXPECT_EQ(SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                    nullptr, added, nullptr),
              ERROR_SUCCESS);
    LocalFree(added);
    LocalFree(descriptor);
}

// An unquoted text whose program is found by splitting it at a blank could start a file that
// another user put in a shared folder under the words before the blank: such a program is
// refused, and reported as not found. Windows' own reading order stays: in a folder of the
// user's own, the shorter reading still wins, as it does for the system.
TEST_F(ProgramStarterWindowsTest, AProgramFoundBySplittingInAFolderOthersMayWriteIsRefused) {
    const fs::path planted = program(L"shared\\My.exe");
    openToEveryone(m_directory.path() / L"shared");
    const fs::path own = program(L"own\\My.exe");
    const fs::path quoted = program(L"shared\\quoted.exe");
    const struct {
        std::string text;
        launch::PlanState state;
        fs::path program;
    } cases[] = {
        {m_here + "\\shared\\My Game\\run.exe", launch::PlanState::Untrusted, planted},
        {m_here + "\\shared\\My Game\\run.exe -x", launch::PlanState::Untrusted, planted},
        {m_here + "\\own\\My Game\\run.exe", launch::PlanState::Ready, own},
        // Named whole, the file is what the user stored.
        {'"' + m_here + "\\shared\\quoted.exe\" -x", launch::PlanState::Ready, quoted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const launch::LaunchPlan plan = TextStart::plan(m_starter, c.text);
        EXPECT_EQ(plan.state, c.state);
        EXPECT_EQ(plan.program, PathText::utf8(c.program));
        EXPECT_EQ(plan.seemsMissing(), c.state == launch::PlanState::Untrusted);
        if (c.state == launch::PlanState::Untrusted) {
            ASSERT_TRUE(plan.distrust.has_value());
            EXPECT_EQ(plan.distrust->reason(), store::RecordFileError::Reason::OpenToOthers);
            EXPECT_EQ(m_starter.start(plan),
                      std::unexpected(std::make_error_code(std::errc::permission_denied)));
        }
    }
    EXPECT_TRUE(Marker::staysAbsent(noteOf(planted)));
}

}  // namespace
