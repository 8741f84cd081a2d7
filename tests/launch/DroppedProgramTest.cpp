/*
 * Writes programs, desktop entries and other files into a scratch folder, hands their paths to
 * DroppedProgram and checks its two answers: mayBeProgram(), asked while the drag is still under
 * way, and read(), which gives a command line and a name or else a DropError. The fixture makes
 * the files that the first two tests list in their tables; the tests on limits, name clashes and
 * swapping add their own. Rows that need a file of another user run only where files can be given
 * away.
 */
#include "launch/DroppedProgram.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "tests/support/OtherUser.h"
#include "tests/support/PipeWatchdog.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using launch::DropError;
using launch::DroppedProgram;
using launch::DropRefusal;
using support::OtherUser;
using support::ScratchDirectory;
namespace fs = std::filesystem;

class DroppedProgramTest : public ::testing::Test {
protected:
    // m_directory is built before this body runs. Files are written by relative name while at()
    // puts the scratch folder in front, so both mean the same file only as long as the scratch
    // folder is the current one.
    DroppedProgramTest() {
        ScratchDirectory::writeScript("my tool.sh", "true");
        ScratchDirectory::writeFile("notes.txt", "");
        fs::create_directory("a folder");
        // %U marks where a launcher would put URLs; the stored command is expected without it,
        // ending at --new-window.
        ScratchDirectory::writeFile("editor.desktop",
                                    "[Desktop Entry]\nType=Application\nName=Text Editor\n"
                                    "Exec=\"/opt/edit/bin/edit\" --new-window %U\n");
        ScratchDirectory::writeFile("nameless.desktop",
                                    "[Desktop Entry]\nType=Application\nExec=top\n");
        ScratchDirectory::writeFile("console.desktop",
                                    "[Desktop Entry]\nType=Application\nName=Top\nExec=top\n"
                                    "Terminal=true\n");
        ScratchDirectory::writeFile("link.desktop",
                                    "[Desktop Entry]\nType=Link\nName=Site\nURL=https://x.org\n");
        // The literal is split after \xe9 because a hex escape takes in every hex digit that
        // follows, and the "d" of "diteur" is one. The byte E9 followed by a plain letter is not
        // valid UTF-8.
        ScratchDirectory::writeFile("odd name.desktop",
                                    "[Desktop Entry]\nType=Application\nName=\xe9"
                                    "diteur\n"
                                    "Exec=/usr/bin/edit\n");
        ScratchDirectory::writeFile("relative.desktop",
                                    "[Desktop Entry]\nType=Application\nName=R\nExec=./innocent\n");
        // Two layers of escapes end in one argument with quotes in it: the file holds "say
        // \\"hi\\"", the key file's own escapes make that "say \"hi\"", and Exec's quoting then
        // gives say "hi".
        ScratchDirectory::writeFile("quoted.desktop",
                                    "[Desktop Entry]\nType=Application\nName=Q\n"
                                    "Exec=echo \"say \\\\\"hi\\\\\"\"\n");
    }

    std::string at(const char* name) const { return (m_directory.path() / name).string(); }

    ScratchDirectory m_directory;
};

TEST_F(DroppedProgramTest, ProgramsAndDesktopEntriesBecomeASlotsProgramAndName) {
    const struct {
        const char* file;
        // A file that is itself the program is expected bare, even with a blank in its path; an
        // entry's program is expected in quotes even without one, so Exec=top gives "top".
        std::string commandLine;
        std::string name;
    } cases[] = {
        {"my tool.sh", at("my tool.sh"), "my tool"},
        {"editor.desktop", "\"/opt/edit/bin/edit\" --new-window", "Text Editor"},
        {"nameless.desktop", "\"top\"", "nameless"},
        // A Name that is not UTF-8 gives way to the file's name.
        {"odd name.desktop", "\"/usr/bin/edit\"", "odd name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_TRUE(DroppedProgram::mayBeProgram(at(c.file)));
        const auto program = DroppedProgram::read(at(c.file));
        // A failed row must not end the loop, so this expects rather than asserts, and the check
        // below keeps an empty result from being read.
        EXPECT_TRUE(program.has_value());
        if (program) {
            EXPECT_EQ(program->commandLine(), c.commandLine);
            EXPECT_EQ(program->name(), c.name);
        }
    }
}

TEST_F(DroppedProgramTest, WhatCannotBeAProgramIsRefusedWithItsReason) {
    const struct {
        const char* file;
        bool mayBeProgram;  // what the drag's cursor can tell before the drop
        DropRefusal refusal;
    } cases[] = {
        {"notes.txt", false, DropRefusal::NotAProgram},
        {"a folder", false, DropRefusal::NotAProgram},
        {"missing", false, DropRefusal::NotAProgram},
        {"console.desktop", true, DropRefusal::RunsInTerminal},
        {"link.desktop", true, DropRefusal::BrokenEntry},
        {"quoted.desktop", true, DropRefusal::Unrepresentable},
        {"relative.desktop", true, DropRefusal::BrokenEntry},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // A yes is only provisional: console.desktop passes here by what it is called and is
        // refused once read() sees Terminal=true.
        EXPECT_EQ(DroppedProgram::mayBeProgram(at(c.file)), c.mayBeProgram);
        const auto program = DroppedProgram::read(at(c.file));
        EXPECT_FALSE(program.has_value());
        if (!program) {
            EXPECT_EQ(program.error(), c.refusal);
        }
    }
}

// An entry is read once, up to 1 MiB, and only from the user or root, reached through no
// other user's link, and changed by no one else; each refusal names its cause and, where an
// owner is the cause, the owner.
TEST_F(DroppedProgramTest, AnEntryIsReadWithinItsLimitsAndARefusalNamesItsCause) {
    // The text ends in an open comment line, so any padding put after it changes the size of the
    // entry but not its meaning.
    const std::string entryText = "[Desktop Entry]\nType=Application\nExec=app\n#";
    const std::size_t mebibyte = std::size_t{1024} * 1024;
    // The text is 43 bytes long, so 1,048,533 times "x" fill the file to exactly 1 MiB, the
    // largest size still read; huge.desktop gets one byte more.
    ScratchDirectory::writeFile("largest.desktop",
                                entryText + std::string(mebibyte - entryText.size(), 'x'));
    ScratchDirectory::writeFile("huge.desktop",
                                entryText + std::string(mebibyte + 1 - entryText.size(), 'x'));
    // The explicit length of 7 keeps the two NUL bytes, at which a plain C string would end. The
    // literal is split because the "E" would otherwise belong to the hex escape.
    ScratchDirectory::writeFile("binary.desktop", std::string("\x7f"
                                                              "ELF\0\0\x01",
                                                              7));
    ScratchDirectory::writeFile("open.desktop", entryText);
    // The owner stays the user running the test, so only the write permission can cause the
    // refusal, and that user's account is the one it names.
    fs::permissions("open.desktop", fs::perms::others_write, fs::perm_options::add);
    const bool asRoot = OtherUser::canGiveAway();
    const std::string other = OtherUser::accountName(OtherUser::id);
    if (asRoot) {
        ScratchDirectory::writeFile("theirs.desktop", entryText);
        OtherUser::giveAway("theirs.desktop");
        // The user's link, to another user's link, to an entry of the system's.
        ScratchDirectory::writeFile("system.desktop", entryText);
        // Only the middle link is given away. The first link and the entry at the end stay the
        // test's own, so looking at just those two would find nothing foreign.
        fs::create_symlink("system.desktop", "their-link.desktop");
        OtherUser::giveAway("their-link.desktop");
        fs::create_symlink("their-link.desktop", "my-link.desktop");
    }
    const auto largest = DroppedProgram::read(at("largest.desktop"));
    ASSERT_TRUE(largest.has_value());
    EXPECT_EQ(largest->commandLine(), "\"app\"");
    const struct {
        const char* file;
        bool needsRoot;
        DropError error;
    } cases[] = {
        {"huge.desktop", false, DropRefusal::TooLarge},
        {"binary.desktop", false, DropRefusal::BrokenEntry},
        {"open.desktop", false, {DropRefusal::OpenToOthers, OtherUser::accountName(::geteuid())}},
        {"theirs.desktop", true, {DropRefusal::ForeignOwner, other}},
        {"my-link.desktop", true, {DropRefusal::ForeignLink, other}},
    };
    for (const auto& c : cases) {
        // Without root the files of these rows were never made, so reading them would test a
        // missing file instead of a foreign owner.
        if (c.needsRoot && !asRoot) {
            std::cout << "skipped without root: " << c.file << '\n';
            continue;
        }
        SCOPED_TRACE(c.file);
        const auto program = DroppedProgram::read(at(c.file));
        ASSERT_FALSE(program.has_value());
        EXPECT_EQ(program.error(), c.error);
    }
}

// A stored text that names an existing file runs as that file alone, so an entry whose
// joined command happens to be such a name would start something else.
TEST_F(DroppedProgramTest, AnEntryWhoseCommandNamesAnExistingFileIsRefused) {
    // The quotes are part of this file's name. Exec=tool is stored as "tool" with its quotes,
    // which is letter for letter the name of this file in the current folder.
    ScratchDirectory::writeFile("\"tool\"", "");
    ScratchDirectory::writeFile("tool.desktop",
                                "[Desktop Entry]\nType=Application\nName=T\nExec=tool\n");
    const auto program = DroppedProgram::read(at("tool.desktop"));
    ASSERT_FALSE(program.has_value());
    EXPECT_EQ(program.error(), DropRefusal::Unrepresentable);
}

// A desktop entry swapped for a pipe while it is dropped, again and again, never makes the bar
// wait for a writer: each drop is taken or refused at once.
TEST_F(DroppedProgramTest, AnEntrySwappedForAPipeNeverHoldsTheDropUp) {
    const fs::path entry = m_directory.path() / "swapped.desktop";
    const fs::path pipe = m_directory.path() / "pipe";
    ScratchDirectory::writeFile(entry, "[Desktop Entry]\nType=Application\nExec=top\n");
    // This may still assert because no thread runs yet. Once the swapper has started, leaving the
    // test before join() would destroy a joinable thread and end the whole process.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::atomic<bool> swapping = true;
    std::thread swapper([&] {
        while (swapping) {
            // The exchange is atomic, so the entry's name exists at every moment, as either the
            // regular file or the pipe, and no drop can find it missing.
            renameat2(AT_FDCWD, entry.c_str(), AT_FDCWD, pipe.c_str(), RENAME_EXCHANGE);
        }
    });
    // The pipe may be under either name at any moment, so the watchdog is given both.
    support::PipeWatchdog watchdog({entry, pipe});
    for (int drop = 0; drop < 200; ++drop) {
        const auto program = DroppedProgram::read(entry.string());
        if (!program) {
            // The moment of the swap decides whether a drop meets the entry or the pipe, so
            // success and these two refusals all count as right.
            EXPECT_TRUE(program.error() == DropRefusal::NotAProgram ||
                        program.error() == DropRefusal::BrokenEntry);
        }
    }
    // The swapper loops until this flag falls, so it has to be cleared before join(), which would
    // otherwise never return.
    swapping = false;
    swapper.join();
    EXPECT_FALSE(watchdog.finish()) << "a drop waited for a writer of the pipe";
}

}  // namespace
