#include "platform/UntrustedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "tests/support/ScratchDirectory.h"

namespace {

using platform::UntrustedFile;
using platform::UntrustedFileError;
using support::ScratchDirectory;
namespace fs = std::filesystem;

constexpr std::size_t limit = 16;

// Reads the path; should the read wait for a writer of the pipe, one comes after a long while,
// so that the fault fails the test instead of hanging it.
std::expected<std::string, UntrustedFileError> readWithoutHanging(const std::string& path,
                                                                  const fs::path& pipe) {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool released = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (!finished.wait_for(lock, std::chrono::seconds(30), [&] { return done; })) {
            released = true;
            const int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) {
                close(writer);
            }
        }
    });
    auto result = UntrustedFile::read(path, limit);
    {
        const std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_one();
    watchdog.join();
    EXPECT_FALSE(released) << path << ": the read waited for a writer";
    return result;
}

TEST(UntrustedFileTest, ReadsARegularFileUpToTheLimit) {
    const ScratchDirectory directory;
    ScratchDirectory::writeFile("empty", "");
    ScratchDirectory::writeFile("fits", std::string(limit, 'x'));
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
        EXPECT_EQ(UntrustedFile::read(c.path, limit), c.result) << c.path;
    }
    // A system file belongs to root, whose files may say what runs.
    EXPECT_TRUE(UntrustedFile::read("/etc/passwd", 1024 * 1024).has_value());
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
        EXPECT_EQ(readWithoutHanging(c.path, pipe), std::unexpected(c.error)) << c.path;
    }
}

// Only root can give a file or a link away, so only root sees another user's ones here.
TEST(UntrustedFileTest, AnotherUsersFileOrLinkIsRefused) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can make files that belong to another user";
    }
    const ScratchDirectory directory;
    const uid_t nobody = 65534;
    ScratchDirectory::writeFile("mine", "mine");
    ScratchDirectory::writeFile("theirs", "theirs");
    ASSERT_EQ(chown("theirs", nobody, nobody), 0);
    fs::create_symlink("theirs", "my link to theirs");
    fs::create_symlink("mine", "their link to mine");
    ASSERT_EQ(lchown("their link to mine", nobody, nobody), 0);
    for (const char* path : {"theirs", "my link to theirs", "their link to mine"}) {
        EXPECT_EQ(UntrustedFile::read(path, limit),
                  std::unexpected(UntrustedFileError::ForeignOwner))
            << path;
    }
    EXPECT_EQ(UntrustedFile::read("mine", limit), "mine");
}

}  // namespace
