#include "platform/UntrustedFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/AccessAcl.h"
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
    ScratchDirectory::writeFile("binary", std::string("a\0b\xff", 4));
    ScratchDirectory::writeFile("too large", std::string(limit + 1, 'x'));
    fs::create_symlink("fits", "link to fits");
    const struct {
        const char* path;
        std::expected<std::string, platform::UntrustedFileRefusal> result;
    } cases[] = {
        {"empty", ""},
        {"fits", std::string(limit, 'x')},
        {"binary", std::string("a\0b\xff", 4)},
        {"link to fits", std::string(limit, 'x')},
        {"too large", std::unexpected(UntrustedFileError::TooLarge)},
        {"missing", std::unexpected(UntrustedFileError::CannotOpen)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UntrustedFile::read(c.path, limit), c.result) << c.path;
    }
    // A system file belongs to root, whose files may say what runs.
    EXPECT_TRUE(UntrustedFile::read("/etc/passwd", std::size_t{1024} * 1024).has_value());
}

// A file may hold more than the size it gave when it was checked, as the system's own files
// under /proc do, which give none: all of it is read, and the limit still holds.
TEST(UntrustedFileTest, AFileThatHoldsMoreThanItsSizeIsReadWholeAndStillLimited) {
    const auto status = UntrustedFile::read("/proc/self/status", std::size_t{1024} * 1024);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(status->starts_with("Name:"));
    EXPECT_TRUE(status->contains("\nPid:"));
    EXPECT_EQ(UntrustedFile::read("/proc/self/status", limit),
              std::unexpected(UntrustedFileError::TooLarge));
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

// Only root can give a file or a link away, so only root sees another user's ones here. A
// link of another user is refused wherever it lies on the way, even when the file it leads
// to is root's, and so is a file that other users may write.
TEST(UntrustedFileTest, AnotherUsersFileOrLinkOrAFileOthersMayWriteIsRefused) {
    if (!support::OtherUser::canGiveAway()) {
        GTEST_SKIP() << "only root can make files that belong to another user";
    }
    const ScratchDirectory directory;
    const std::string other = support::OtherUser::accountName(support::OtherUser::id);
    ScratchDirectory::writeFile("mine", "mine");
    ScratchDirectory::writeFile("theirs", "theirs");
    support::OtherUser::giveAway("theirs");
    fs::create_symlink("theirs", "my link to theirs");
    fs::create_symlink("mine", "their link to mine");
    support::OtherUser::giveAway("their link to mine");
    fs::create_symlink("their link to mine", "my link to their link");
    fs::create_directory("real");
    ScratchDirectory::writeFile("real/entry", "entry");
    fs::create_directory_symlink("real", "their folder");
    support::OtherUser::giveAway("their folder");
    ScratchDirectory::writeFile("anyone may write", "open");
    fs::permissions("anyone may write", fs::perms::others_write, fs::perm_options::add);
    using platform::UntrustedFileRefusal;
    const struct {
        const char* path;
        UntrustedFileRefusal refusal;
    } cases[] = {
        {"theirs", {UntrustedFileError::ForeignOwner, other}},
        {"my link to theirs", {UntrustedFileError::ForeignOwner, other}},
        {"their link to mine", {UntrustedFileError::ForeignLink, other}},
        {"my link to their link", {UntrustedFileError::ForeignLink, other}},
        {"their folder/entry", {UntrustedFileError::ForeignLink, other}},
        {"anyone may write",
         {UntrustedFileError::OpenToOthers, support::OtherUser::accountName(::geteuid())}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UntrustedFile::read(c.path, limit), std::unexpected(c.refusal)) << c.path;
    }
    EXPECT_EQ(UntrustedFile::read("mine", limit), "mine");
    EXPECT_EQ(UntrustedFile::read("real/entry", limit), "entry");
}

// An ACL entry that lets another user write counts as the mode's write bit does.
TEST(UntrustedFileTest, AFileThatAnAclLetsAnotherUserWriteIsRefused) {
    const ScratchDirectory directory;
    if (const std::string reason = support::AccessAcl::unsupportedReason(directory.path());
        !reason.empty()) {
        GTEST_SKIP() << reason;
    }
    using support::AccessAcl;
    ScratchDirectory::writeFile("shared", "shared");
    AccessAcl::setAccess("shared",
                         AccessAcl::withEntries(
                             {{AccessAcl::Tag::User, AccessAcl::readWrite, support::OtherUser::id}},
                             AccessAcl::readWrite));
    ScratchDirectory::writeFile("masked", "masked");
    AccessAcl::setAccess(
        "masked", AccessAcl::withEntries(
                      {{AccessAcl::Tag::User, AccessAcl::readWrite, support::OtherUser::id}}, 4));
    EXPECT_EQ(UntrustedFile::read("shared", limit).error().reason,
              UntrustedFileError::OpenToOthers);
    EXPECT_EQ(UntrustedFile::read("masked", limit), "masked");
}

}  // namespace
