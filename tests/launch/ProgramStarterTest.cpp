#include "launch/ProgramStarter.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/Marker.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/TextStart.h"

namespace {

using launch::ProgramStarter;
using support::Marker;
using support::ScratchDirectory;
using support::TextStart;
namespace fs = std::filesystem;

class ProgramStarterTest : public ::testing::Test {
protected:
    // The process-wide setting that the program's main() makes, so no program is left behind.
    ProgramStarterTest() { ProgramStarter::prepareProcess(); }

    // A program that writes its arguments, each followed by "|", into a marker file.
    fs::path writer(const fs::path& script, const fs::path& marker) const {
        ScratchDirectory::writeScript(script, "printf '%s|' \"$@\" > '" + marker.string() +
                                                  ".part'; echo >> '" + marker.string() +
                                                  ".part'; mv '" + marker.string() + ".part' '" +
                                                  marker.string() + "'");
        return script;
    }

    bool start(const std::string& commandLine) const {
        return TextStart::start(m_starter, commandLine).has_value();
    }

    ScratchDirectory m_directory;
    const fs::path m_marker = m_directory.path() / "marker";
    const ProgramStarter m_starter{};
};

TEST_F(ProgramStarterTest, AnExistingFileStartsAsItIsBlanksIncluded) {
    fs::create_directory("my tools");
    const fs::path program = writer(m_directory.path() / "my tools" / "run me", m_marker);
    ASSERT_TRUE(start(program.string()));
    EXPECT_EQ(Marker::waitFor(m_marker), "|\n");
}

TEST_F(ProgramStarterTest, NoShellEverSeesTheText) {
    const fs::path odd = writer(m_directory.path() / "run;touch pwned1 $(touch pwned2)", m_marker);
    ASSERT_TRUE(start(odd.string()));
    EXPECT_EQ(Marker::waitFor(m_marker), "|\n");

    fs::remove(m_marker);
    const fs::path plain = writer(m_directory.path() / "plain", m_marker);
    ASSERT_TRUE(start(plain.string() + " ; touch pwned3 `touch pwned4` $HOME"));
    EXPECT_EQ(Marker::waitFor(m_marker), ";|touch|pwned3|`touch|pwned4`|$HOME|\n");
    for (const char* name : {"pwned1", "pwned2", "pwned3", "pwned4"}) {
        EXPECT_FALSE(fs::exists(name)) << name;
    }
}

TEST_F(ProgramStarterTest, OtherTextIsACommandLineWithQuotedWords) {
    fs::create_directory("my tools");
    const fs::path program = writer(m_directory.path() / "my tools" / "prog", m_marker);
    ASSERT_TRUE(start("\"" + program.string() + "\" \"two words\" three"));
    EXPECT_EQ(Marker::waitFor(m_marker), "two words|three|\n");
}

// A name without a "/" is a program on PATH, as for any other program on the system, even
// when the current folder holds a file of that name.
TEST_F(ProgramStarterTest, ABareProgramNameIsLookedUpOnPathNeverInTheCurrentFolder) {
    fs::create_directory("bin");
    writer(m_directory.path() / "bin" / "vornic-probe", m_marker);
    const fs::path decoyRan = m_directory.path() / "decoy-ran";
    for (const char* decoy : {"vornic-probe", "vornic-only-here"}) {
        ScratchDirectory::writeScript(decoy, "echo ran > '" + decoyRan.string() + "'");
    }
    const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    setenv("PATH", ((m_directory.path() / "bin").string() + ":" + oldPath).c_str(), 1);
    const bool bare = start("vornic-probe");
    const auto marker = Marker::waitFor(m_marker);
    fs::remove(m_marker);
    const bool withArgument = start("vornic-probe hello");
    const auto markerWithArgument = Marker::waitFor(m_marker);
    const auto onlyHere = TextStart::start(m_starter, "vornic-only-here");
    setenv("PATH", oldPath.c_str(), 1);

    ASSERT_TRUE(bare);
    EXPECT_EQ(marker, "|\n");
    ASSERT_TRUE(withArgument);
    EXPECT_EQ(markerWithArgument, "hello|\n");
    ASSERT_FALSE(onlyHere.has_value());
    EXPECT_EQ(onlyHere.error().value(), ENOENT);
    EXPECT_TRUE(Marker::staysAbsent(decoyRan));

    // With a "/" the file in the current folder is meant, and runs.
    ASSERT_TRUE(start("./vornic-only-here"));
    EXPECT_EQ(Marker::waitFor(decoyRan), "ran\n");
}

// Sets PATH for one test and puts the old value back, unset included.
class PathOverride {
public:
    explicit PathOverride(const char* path) {
        if (const char* old = std::getenv("PATH"); old != nullptr) {
            m_saved = old;
        }
        if (path != nullptr) {
            setenv("PATH", path, 1);
        } else {
            unsetenv("PATH");
        }
    }
    PathOverride(const PathOverride&) = delete;
    PathOverride& operator=(const PathOverride&) = delete;
    ~PathOverride() {
        if (m_saved) {
            setenv("PATH", m_saved->c_str(), 1);
        } else {
            unsetenv("PATH");
        }
    }

private:
    std::optional<std::string> m_saved;
};

// An empty or relative entry of PATH stands for the current folder (or one below it), so it is
// skipped wherever it stands: the decoys next to the bar never run, and the folders named in
// full are still searched.
TEST_F(ProgramStarterTest, EmptyAndRelativePathEntriesNeverReachTheCurrentFolder) {
    fs::create_directory("bin");
    fs::create_directory("below");
    writer(m_directory.path() / "bin" / "vornic-probe", m_marker);
    const fs::path decoyRan = m_directory.path() / "decoy-ran";
    for (const char* decoy : {"vornic-decoy", "below/vornic-decoy"}) {
        ScratchDirectory::writeScript(decoy, "echo ran > '" + decoyRan.string() + "'");
    }
    // The probe moves its marker into place with mv, so the system's folders follow.
    const std::string bin = (m_directory.path() / "bin").string() + ":/usr/bin:/bin";
    for (const std::string& path : std::vector<std::string>{
             "/usr/bin:/bin:", ":/usr/bin:/bin", "/usr/bin::/bin", ".:/usr/bin", "./:/usr/bin",
             "below:/usr/bin", "", ":", bin + ":", ".:" + bin, "below:" + bin}) {
        const PathOverride override(path.c_str());
        const auto started = TextStart::start(m_starter, "vornic-decoy");
        ASSERT_FALSE(started.has_value()) << "PATH=" << path;
        EXPECT_EQ(started.error().value(), ENOENT) << "PATH=" << path;
        if (path.starts_with(bin) || path.ends_with(bin)) {
            fs::remove(m_marker);
            ASSERT_TRUE(start("vornic-probe found")) << "PATH=" << path;
            EXPECT_EQ(Marker::waitFor(m_marker), "found|\n") << "PATH=" << path;
        }
    }
    EXPECT_TRUE(Marker::staysAbsent(decoyRan));
}

// The search goes on past a file that may not be run, and reports it only when nothing better
// turns up; with PATH unset, the system's default folders are searched.
TEST_F(ProgramStarterTest, PathSearchSkipsWhatCannotRunAndHasADefault) {
    fs::create_directories("first/vornic-folder");
    fs::create_directory("second");
    ScratchDirectory::writeFile("first/vornic-probe", "#!/bin/sh\ntouch ran\n");
    writer(m_directory.path() / "second" / "vornic-probe", m_marker);
    const std::string first = (m_directory.path() / "first").string();
    const std::string second = (m_directory.path() / "second").string();
    {
        const PathOverride override((first + ":" + second + ":/usr/bin:/bin").c_str());
        ASSERT_TRUE(start("vornic-probe second"));
        EXPECT_EQ(Marker::waitFor(m_marker), "second|\n");
    }
    const struct {
        std::string path;
        const char* program;
        int error;
    } cases[] = {
        {first, "vornic-probe", EACCES},
        {first, "vornic-folder", EACCES},
        {first + ":/nonexistent", "vornic-probe", EACCES},
        {"/nonexistent:" + first + "/vornic-probe", "vornic-probe", ENOENT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " with PATH=" + c.path);
        const PathOverride override(c.path.c_str());
        const auto started = TextStart::start(m_starter, c.program);
        EXPECT_EQ(started.has_value() ? 0 : started.error().value(), c.error);  // 0: started
    }
    EXPECT_TRUE(Marker::staysAbsent("ran"));

    const PathOverride unset(nullptr);
    EXPECT_TRUE(start("true"));
}

TEST_F(ProgramStarterTest, FailuresAreReportedAtOnce) {
    ScratchDirectory::writeFile("not-executable", "#!/bin/sh\ntouch ran\n");
    ScratchDirectory::writeFile("not-a-program", std::string("\x01\x02garbage\x00\xff", 11));
    fs::permissions("not-a-program", fs::perms::owner_all);
    fs::create_directory("folder");
    const struct {
        const char* text;
        int error;
    } cases[] = {
        {"", ENOENT},
        {"   ", ENOENT},
        {"/nonexistent/program", ENOENT},
        {"no-such-program-anywhere --flag", ENOENT},
        {"./not-executable", EACCES},
        {"./not-a-program", ENOEXEC},
        {"./folder", EACCES},
        {"not-executable", ENOENT},  // a bare name is looked for on PATH alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto started = TextStart::start(m_starter, c.text);
        EXPECT_EQ(started.has_value() ? 0 : started.error().value(), c.error);  // 0: started
    }
    EXPECT_TRUE(Marker::staysAbsent("ran"));
}

// The started program leads a session of its own and, once it ends, leaves no zombie.
TEST_F(ProgramStarterTest, ProgramRunsInItsOwnSessionAndIsReaped) {
    ScratchDirectory::writeScript(
        "status",
        "read -r line < /proc/$$/stat; echo \"$line\" > marker.part; mv marker.part marker");
    ASSERT_TRUE(start((m_directory.path() / "status").string()));
    const auto stat = Marker::waitFor(m_marker);
    ASSERT_TRUE(stat.has_value());
    const std::string pid = stat->substr(0, stat->find(' '));
    std::istringstream afterName(stat->substr(stat->rfind(')') + 1));
    std::string state, parent, group, session;
    afterName >> state >> parent >> group >> session;
    EXPECT_EQ(session, pid);

    const fs::path process = "/proc/" + pid;
    for (int i = 0; i < 500 && fs::exists(process); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(fs::exists(process)) << "the program was left behind as a zombie";
}

}  // namespace

namespace {

// Files dropped on a slot follow its program's own words, each one argument as it is.
TEST_F(ProgramStarterTest, FurtherArgumentsFollowTheProgramUnsplit) {
    fs::create_directory("my tools");
    const fs::path program = writer(m_directory.path() / "my tools" / "prog", m_marker);
    const std::vector<std::string> files = {"/tmp/a b.txt", "$HOME;x", "\"q\""};
    const struct {
        std::string commandLine;
        std::string expected;
    } cases[] = {
        {program.string(), "/tmp/a b.txt|$HOME;x|\"q\"|\n"},
        {"\"" + program.string() + "\" --new", "--new|/tmp/a b.txt|$HOME;x|\"q\"|\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commandLine);
        fs::remove(m_marker);
        const bool started = TextStart::start(m_starter, c.commandLine, files).has_value();
        EXPECT_TRUE(started);
        if (started) {
            EXPECT_EQ(Marker::waitFor(m_marker), c.expected);
        }
    }
}

// The program gets the launch sequence it is to claim, and never a stale identifier or
// activation token that the bar itself was started with.
TEST_F(ProgramStarterTest, TheProgramGetsItsOwnStartupIdentifierOnly) {
    const fs::path script = m_directory.path() / "env-writer";
    ScratchDirectory::writeScript(script,
                                  "printf '%s|%s\\n' \"${DESKTOP_STARTUP_ID-unset}\" "
                                  "\"${XDG_ACTIVATION_TOKEN-unset}\" > '" +
                                      m_marker.string() + ".part'; mv '" + m_marker.string() +
                                      ".part' '" + m_marker.string() + "'");
    setenv("DESKTOP_STARTUP_ID", "stale-id", 1);
    setenv("XDG_ACTIVATION_TOKEN", "stale-token", 1);
    const struct {
        std::string_view startupId;
        std::string expected;
    } cases[] = {{"", "unset|unset\n"},
                 {"bar-1-host-launch_TIME42", "bar-1-host-launch_TIME42|unset\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startupId);
        fs::remove(m_marker);
        const bool started =
            TextStart::start(m_starter, script.string(), {}, c.startupId).has_value();
        EXPECT_TRUE(started);
        if (started) {
            EXPECT_EQ(Marker::waitFor(m_marker), c.expected);
        }
    }
    unsetenv("DESKTOP_STARTUP_ID");
    unsetenv("XDG_ACTIVATION_TOKEN");
}

}  // namespace
