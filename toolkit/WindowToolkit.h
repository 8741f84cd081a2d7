#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <span>

namespace toolkit {

class FileWatcher;
class LaunchFeedback;
class Window;
struct ControlDesign;
struct WindowDesign;

// The windowing toolkit the windows are built on; one backend per platform.
class WindowToolkit {
public:
    virtual ~WindowToolkit() = default;

    // Creates a hidden window with the given controls.
    virtual std::unique_ptr<Window> createWindow(const WindowDesign& window,
                                                 std::span<const ControlDesign> controls) = 0;
    // Runs the event loop until quit() and returns the program's exit code.
    virtual int run() = 0;
    virtual void quit() = 0;

    // The user's setting for the longest pause between the two clicks of a double click.
    virtual std::chrono::milliseconds doubleClickInterval() const = 0;
    // How this desktop is told that a program is starting.
    virtual LaunchFeedback& launchFeedback() = 0;
    // Watches a file, given as the program's paths are and relative to the current directory
    // or not, which need not exist yet; its folder must.
    virtual std::unique_ptr<FileWatcher> watchFile(const std::filesystem::path& file) = 0;
};

}  // namespace toolkit
