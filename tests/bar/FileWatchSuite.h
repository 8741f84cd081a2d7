#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "bar/BarWindow.h"
#include "bar/SlotLauncher.h"
#include "launch/ProgramStarter.h"
#include "store/SlotNumber.h"
#include "store/SlotStore.h"
#include "tests/support/FieldWriter.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/ScratchDirectory.h"
#include "toolkit/CommandButton.h"
#include "toolkit/Window.h"
#include "toolkit/WindowToolkit.h"

// How the bar follows its record file when another program changes it, whatever draws it.
// Each backend's test program runs this same case, with a fixture Backend that gives:
//
//   toolkit::WindowToolkit& toolkit()
//   void settle()  handles the events that wait
//   bool waitUntil(std::function<bool()>)  handles events until it holds, for some seconds
//   void settleFor(std::chrono::milliseconds)  handles events for that long
//   void replaceFile(from, to)  gives the file from the name to, as an editor saves
namespace bar_suite {

template <typename Backend>
class FileWatchSuite : public Backend {
protected:
    ~FileWatchSuite() override { m_bar.reset(); }

    void startBar() {
        m_bar = std::make_unique<bar::BarWindow>(Backend::toolkit(), m_store, m_launcher);
        m_bar->show();
        Backend::settle();
    }
    std::string caption(int slot) {
        return m_bar->window().commandButton("Command" + std::to_string(slot)).caption();
    }
    bool captionComes(int slot, const std::string& wanted) {
        return Backend::waitUntil([&] { return caption(slot) == wanted; });
    }
    // Starts the bar on a record file whose slot 3 has the name, and returns the file's bytes.
    std::string startBarWithSlot3(std::string_view name) {
        std::string file(store::SlotStore::recordOffset(19), '\0');
        support::RecordBytes::put(file, 5, support::RecordBytes::field(name));
        support::ScratchDirectory::writeFile("C12323.txt", file);
        startBar();
        return file;
    }

    support::ScratchDirectory m_directory;
    const store::SlotStore m_store;
    const launch::ProgramStarter m_starter{};
    const bar::SlotLauncher m_launcher{m_store, m_starter, Backend::toolkit().launchFeedback()};
    std::unique_ptr<bar::BarWindow> m_bar;
};

TYPED_TEST_SUITE_P(FileWatchSuite);

// Another program writes a field while the bar runs: the caption follows. So it does when the
// file is replaced whole, as an editor saves, and the file that took the name is watched in
// turn. The bar's own reads set nothing off, and it writes nothing.
TYPED_TEST_P(FileWatchSuite, CaptionsFollowWhatAnotherProgramWritesToTheRecordFile) {
    using support::FieldWriter;
    using support::RecordBytes;
    using support::ScratchDirectory;
    std::string file = this->startBarWithSlot3("Old");
    ASSERT_EQ(this->caption(3), "Old");

    ASSERT_TRUE(FieldWriter::write("C12323.txt", 5, "Written"));
    EXPECT_TRUE(this->captionComes(3, "Written"));
    RecordBytes::put(file, 5, RecordBytes::field("Written"));

    RecordBytes::put(file, 6, RecordBytes::field("Replaced"));
    ScratchDirectory::writeFile("C12323.new", file);
    this->replaceFile("C12323.new", "C12323.txt");
    EXPECT_TRUE(this->captionComes(4, "Replaced"));
    ASSERT_TRUE(FieldWriter::write("C12323.txt", 7, "After"));
    EXPECT_TRUE(this->captionComes(5, "After"));
    RecordBytes::put(file, 7, RecordBytes::field("After"));

    this->m_bar->setSlotCaption(store::SlotNumber(1), "Unread");
    this->settleFor(std::chrono::milliseconds(500));
    EXPECT_EQ(this->caption(1), "Unread") << "the captions were read again unasked";
    EXPECT_EQ(ScratchDirectory::readFile("C12323.txt"), file);
}

// Another program saves the file by renaming the old one away and the new one in. Between the
// two the bar hears that the file went and shows no names, but never makes the file again:
// that would take the name from the new one. The file that comes back is watched in turn.
TYPED_TEST_P(FileWatchSuite, AFileRenamedAwayIsNotMadeAgainAndIsTakenUpWhenItComesBack) {
    using support::FieldWriter;
    using support::RecordBytes;
    using support::ScratchDirectory;
    std::string file = this->startBarWithSlot3("Old");
    ASSERT_EQ(this->caption(3), "Old");

    std::filesystem::rename("C12323.txt", "C12323.bak");
    EXPECT_TRUE(this->captionComes(3, ""));
    this->settleFor(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists("C12323.txt")) << "the bar made the file again";

    RecordBytes::put(file, 5, RecordBytes::field("New"));
    ScratchDirectory::writeFile("C12323.new", file);
    std::filesystem::rename("C12323.new", "C12323.txt");
    EXPECT_TRUE(this->captionComes(3, "New"));
    ASSERT_TRUE(FieldWriter::write("C12323.txt", 6, "Watched"));
    EXPECT_TRUE(this->captionComes(4, "Watched"));
}

REGISTER_TYPED_TEST_SUITE_P(FileWatchSuite, CaptionsFollowWhatAnotherProgramWritesToTheRecordFile,
                            AFileRenamedAwayIsNotMadeAgainAndIsTakenUpWhenItComesBack);

}  // namespace bar_suite
