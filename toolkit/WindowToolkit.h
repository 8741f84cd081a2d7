#pragma once

#include <chrono>
#include <memory>
#include <span>

namespace toolkit {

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
};

}  // namespace toolkit
