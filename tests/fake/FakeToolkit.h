#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fake/FakeLaunchFeedback.h"
#include "toolkit/WindowToolkit.h"

namespace fake {

class FakeFileWatcher;
class FakeWindow;

// A toolkit with its windows in memory: no display and no event loop, since each user
// action a test takes runs its handlers at once. The drive, folder and file lists read the
// real file system; the drives are the current folder's own and any a test adds.
class FakeToolkit final : public toolkit::WindowToolkit {
public:
    static constexpr std::chrono::milliseconds defaultDoubleClickInterval{400};

    FakeToolkit();
    ~FakeToolkit() override;
    FakeToolkit(const FakeToolkit&) = delete;
    FakeToolkit& operator=(const FakeToolkit&) = delete;

    std::unique_ptr<toolkit::Window> createWindow(
        const toolkit::WindowDesign& window,
        std::span<const toolkit::ControlDesign> controls) override;
    // With nothing to wait for, this returns at once: 0 after quit(). Without one it would
    // never return, so it throws std::logic_error.
    int run() override;
    void quit() override;
    std::chrono::milliseconds doubleClickInterval() const override;
    FakeLaunchFeedback& launchFeedback() override;
    std::unique_ptr<toolkit::FileWatcher> watchFile(const std::filesystem::path& file) override;

    // The window of that designer name; throws std::out_of_range when there is none.
    FakeWindow& window(std::string_view name) const;
    bool hasWindow(std::string_view name) const;
    bool hasQuit() const { return m_quit; }
    void setDoubleClickInterval(std::chrono::milliseconds interval);

    // The drives, by their roots. A root ends in the path separator; one that does not exist
    // stands for a drive without a medium.
    const std::vector<std::string>& drives() const { return m_drives; }
    void addDrive(std::string root);
    // The drive whose root is the longest start of the path.
    std::string driveOf(std::string_view path) const;
    // The process's current folder, in UTF-8.
    static std::string currentFolder();

    // What the system would tell the watchers of the file, by the name they were given, once
    // the test has changed it; false when nobody watches it.
    bool fileChanged(const std::filesystem::path& file);

    // What happened, in order: "announce NAME", "started ID", "cancelled ID", "minimize FORM".
    const std::vector<std::string>& events() const { return m_events; }
    void record(std::string event);

private:
    friend class FakeFileWatcher;
    friend class FakeWindow;
    void add(FakeWindow& window);
    void remove(FakeWindow& window);
    void add(FakeFileWatcher& watcher);
    void remove(FakeFileWatcher& watcher);

    std::vector<FakeWindow*> m_windows;
    std::vector<FakeFileWatcher*> m_watchers;
    std::vector<std::string> m_drives;
    std::vector<std::string> m_events;
    std::chrono::milliseconds m_doubleClickInterval = defaultDoubleClickInterval;
    FakeLaunchFeedback m_launchFeedback;
    bool m_quit = false;
};

}  // namespace fake
