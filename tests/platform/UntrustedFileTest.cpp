/*
 * Checks that a file is either read whole, up to a byte limit, or refused with an error that tells
 * why. Each test makes its files, links and pipes in its own scratch directory, which is the
 * working directory, and hands read their relative names. Reads that could hang run under a
 * watchdog, and the test of foreign owners is skipped unless it can give files away.
 */
#include "platform/UntrustedFile.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/OtherUser.h"
#include "tests/support/PipeWatchdog.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using platform::UntrustedFile;
using platform::UntrustedFileError;
using support::ScratchDirectory;
namespace fs = std::filesystem;

// Small enough to test the edge exactly: 16 bytes are still read and 17 are too large.
constexpr std::size_t limit = 16;

TEST(UntrustedFileTest, ReadsARegularFileUpToTheLimit) {
    const ScratchDirectory directory;
    ScratchDirectory::writeFile("empty", "");
    ScratchDirectory::writeFile("fits", std::string(limit, 'x'));
    // The length is given because the literal would otherwise end at its zero byte, leaving only
    // "a". All four bytes must come back, 0xFF included, though they are not valid UTF-8.
    ScratchDirectory::writeFile("binary", std::string("a\0b\xff", 4));
    ScratchDirectory::writeFile("too large", std::string(limit + 1, 'x'));
    fs::create_symlink("fits", "link to fits");
    const struct {
        const char* path;
        std::expected<std::string, UntrustedFileError> result;
    } cases[] = {
        {"empty", ""},
        {"fits", std::string(limit, 'x')},
        {"binary", std::string("a\0b\xff", 4)},
        {"link to fits", std::string(limit, 'x')},
        {"too large", std::unexpected(UntrustedFileError::TooLarge)},
        {"missing", std::unexpected(UntrustedFileError::CannotOpen)},
    };
    for (const auto& c : cases) {
        // Comparing the whole result checks both sides at once: the right text, or the right error
        // and no text.
        EXPECT_EQ(UntrustedFile::read(c.path, limit), c.result) << c.path;
    }
    // A system file belongs to root, whose files may say what runs.
    EXPECT_TRUE(UntrustedFile::read("/etc/passwd", std::size_t{1024} * 1024).has_value());
}

// A pipe put where the file was expected, directly or behind a link, is refused at once: the
// read never waits for a writer that may never come.
TEST(UntrustedFileTest, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
    const ScratchDirectory directory;
    const fs::path pipe = directory.path() / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    fs::create_symlink("pipe", "link to pipe");
    fs::create_symlink("gone", "dangling link");
    fs::create_directory("folder");
    const struct {
        const char* path;
        UntrustedFileError error;
    } cases[] = {
        {"pipe", UntrustedFileError::NotARegularFile},
        {"link to pipe", UntrustedFileError::NotARegularFile},
        {"folder", UntrustedFileError::NotARegularFile},
        {"/dev/null", UntrustedFileError::NotARegularFile},
        {"dangling link", UntrustedFileError::CannotOpen},
    };
    for (const auto& c : cases) {
        // Opening a pipe to read normally blocks until someone opens it to write, so the watchdog
        // must be in place before the read. Each case has its own, so that a wait in one is not
        // counted against the next.
        support::PipeWatchdog watchdog({pipe});
        EXPECT_EQ(UntrustedFile::read(c.path, limit), std::unexpected(c.error)) << c.path;
        EXPECT_FALSE(watchdog.finish()) << c.path << ": the read waited for a writer";
    }
}

// Only root can give a file or a link away, so only root sees another user's ones here.
TEST(UntrustedFileTest, AnotherUsersFileOrLinkIsRefused) {
    if (!support::OtherUser::canGiveAway()) {
        GTEST_SKIP() << "only root can make files that belong to another user";
    }
    const ScratchDirectory directory;
    ScratchDirectory::writeFile("mine", "mine");
    ScratchDirectory::writeFile("theirs", "theirs");
    support::OtherUser::giveAway("theirs");
    // The owner of the link and the owner of its target both count. Here the link is ours and the
    // file is not; in the next one it is the other way round.
    fs::create_symlink("theirs", "my link to theirs");
    fs::create_symlink("mine", "their link to mine");
    support::OtherUser::giveAway("their link to mine");
    for (const char* path : {"theirs", "my link to theirs", "their link to mine"}) {
        EXPECT_EQ(UntrustedFile::read(path, limit),
                  std::unexpected(UntrustedFileError::ForeignOwner))
            << path;
    }
    // Giving the link away must have left its target's owner alone, so the file still reads under
    // its own name.
    EXPECT_EQ(UntrustedFile::read("mine", limit), "mine");
}

}  // namespace
