#pragma once

#include <functional>
#include <string_view>

namespace toolkit {

class CheckBox;
class CommandButton;
class DriveList;
class FileList;
class FolderList;
class TextBox;

// The user's answer to a failed step that can be tried again or abandoned.
enum class MessageChoice { TryAgain, GiveUp };

// A top-level window built from a control table. Hiding it keeps its controls and their
// contents; every window is modeless. Controls take the keyboard focus in table order.
class Window {
public:
    virtual ~Window() = default;

    virtual void setCaption(std::string_view caption) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void minimize() = 0;

    // The control of that designer name and kind from the window's table. Asking for one
    // that the table lacks is a programming error and throws std::out_of_range.
    virtual CommandButton& commandButton(std::string_view name) = 0;
    virtual CheckBox& checkBox(std::string_view name) = 0;
    virtual TextBox& textBox(std::string_view name) = 0;
    virtual DriveList& driveList(std::string_view name) = 0;
    virtual FolderList& folderList(std::string_view name) = 0;
    virtual FileList& fileList(std::string_view name) = 0;

    // Shows a message box over this window without blocking the event loop.
    virtual void showMessage(std::string_view title, std::string_view text) = 0;
    // Shows a message box over this window, without blocking the event loop, whose buttons
    // are "Try Again" and "Give Up". The answer arrives through onChoice; closing the box
    // without choosing counts as TryAgain, which leaves everything as it was.
    virtual void askTryAgainOrGiveUp(std::string_view title, std::string_view text,
                                     std::function<void(MessageChoice)> onChoice) = 0;

    // The user closed the window with its close box.
    std::function<void()> onClose;
    // The user asked to leave the window without its OK: Escape while the window had the
    // keyboard focus, or the window manager's close shortcut on a window without a border,
    // which has no close box to offer. Without a handler nothing happens.
    std::function<void()> onCancel;
    // The window became the active one, as when the user comes back to it.
    std::function<void()> onActivate;
    // A digit key, 0 to 9 on the top row or the keypad, was pressed while the window had the
    // keyboard focus and the focused control had no use for the key.
    std::function<void(int digit)> onDigitKey;
};

}  // namespace toolkit
