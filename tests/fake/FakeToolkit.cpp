/*
 * Holds the state that the fake windows and file watchers share: plain pointers to those alive,
 * the drives, the event log and the quit flag. createWindow() and watchFile() hand ownership to
 * the caller. A window enters the registry in its constructor and leaves it in its destructor, so
 * the toolkit must outlive its windows. fileChanged() plays the system's part and calls the
 * matching handlers before it returns.
 */
#include "tests/fake/FakeToolkit.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "platform/PathSeparator.h"
#include "platform/PathText.h"
#include "tests/fake/FakeFileWatcher.h"
#include "tests/fake/FakeWindow.h"

namespace fake {

using platform::PathText;

FakeToolkit::FakeToolkit()
    : m_drives{PathText::utf8(std::filesystem::current_path().root_path())},
      m_launchFeedback(*this) {}

FakeToolkit::~FakeToolkit() = default;

std::unique_ptr<toolkit::Window> FakeToolkit::createWindow(
    const toolkit::WindowDesign& window, std::span<const toolkit::ControlDesign> controls) {
    return std::make_unique<FakeWindow>(*this, window, controls);
}

int FakeToolkit::run() {
    if (!m_quit) {
        throw std::logic_error("nothing has asked the event loop to end");
    }
    return 0;
}

void FakeToolkit::quit() { m_quit = true; }

std::chrono::milliseconds FakeToolkit::doubleClickInterval() const { return m_doubleClickInterval; }

FakeLaunchFeedback& FakeToolkit::launchFeedback() { return m_launchFeedback; }

std::unique_ptr<toolkit::FileWatcher> FakeToolkit::watchFile(const std::filesystem::path& file) {
    return std::make_unique<FakeFileWatcher>(*this, file);
}

bool FakeToolkit::fileChanged(const std::filesystem::path& file) {
    bool watched = false;
    // Walks a copy, because a handler that leads to add() would grow m_watchers and invalidate the
    // iterators of this loop.
    for (FakeFileWatcher* watcher : std::vector(m_watchers)) {
        if (watcher->file() == file) {
            // A watcher counts even when it has no onChange handler.
            watched = true;
            if (watcher->onChange) {
                watcher->onChange();
            }
        }
    }
    return watched;
}

FakeWindow& FakeToolkit::window(std::string_view name) const {
    const auto found =
        std::ranges::find_if(m_windows, [&](const FakeWindow* w) { return w->name() == name; });
    if (found == m_windows.end()) {
        throw std::out_of_range("no window " + std::string(name));
    }
    return **found;
}

bool FakeToolkit::hasWindow(std::string_view name) const {
    return std::ranges::any_of(m_windows, [&](const FakeWindow* w) { return w->name() == name; });
}

void FakeToolkit::setDoubleClickInterval(std::chrono::milliseconds interval) {
    m_doubleClickInterval = interval;
}

void FakeToolkit::addDrive(std::string root) {
    // driveOf() cuts one character off each root, so the separator must be there.
    if (!root.ends_with(platform::pathSeparator)) {
        root.push_back(platform::pathSeparator);
    }
    m_drives.push_back(std::move(root));
}

std::string FakeToolkit::driveOf(std::string_view path) const {
    std::string best;
    for (const std::string& root : m_drives) {
        // With '/' as the separator and the root "/mnt/usb/", bare is "/mnt/usb": that path and
        // "/mnt/usb/a" are held, but "/mnt/usbkey" is not.
        const std::string_view bare = std::string_view(root).substr(0, root.size() - 1);
        const bool holds = path.starts_with(root) || path == bare;
        // Only a longer root replaces the best one: with the drives "/" and "/mnt/usb/", the path
        // "/mnt/usb/a" ends up with the second. Without a match the result stays empty.
        if (holds && root.size() > best.size()) {
            best = root;
        }
    }
    return best;
}

std::string FakeToolkit::currentFolder() { return PathText::utf8(std::filesystem::current_path()); }

void FakeToolkit::record(std::string event) { m_events.push_back(std::move(event)); }

// Names are unique in the program, so a second window of one name is a fault.
void FakeToolkit::add(FakeWindow& window) {
    if (hasWindow(window.name())) {
        throw std::logic_error("a second window " + window.name());
    }
    m_windows.push_back(&window);
}

void FakeToolkit::remove(FakeWindow& window) { std::erase(m_windows, &window); }

void FakeToolkit::add(FakeFileWatcher& watcher) { m_watchers.push_back(&watcher); }

void FakeToolkit::remove(FakeFileWatcher& watcher) { std::erase(m_watchers, &watcher); }

}  // namespace fake
