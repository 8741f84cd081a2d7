#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fake/FakeCheckBox.h"
#include "tests/fake/FakeCommandButton.h"
#include "tests/fake/FakeDriveList.h"
#include "tests/fake/FakeFileList.h"
#include "tests/fake/FakeFolderList.h"
#include "tests/fake/FakeMessage.h"
#include "tests/fake/FakeTextBox.h"
#include "toolkit/NamedControls.h"
#include "toolkit/Window.h"
#include "toolkit/WindowDesign.h"

namespace fake {

class FakeToolkit;

enum class WindowState { Normal, Minimized };

// A window in memory. Besides what the program asks of a window, it lets a test act as the
// user does and read what the user would see. The user reaches a window only while it is
// shown, even minimized, and has no message box over it; acting on it otherwise throws
// std::logic_error, since no user could.
class FakeWindow final : public toolkit::Window {
public:
    FakeWindow(FakeToolkit& owner, const toolkit::WindowDesign& design,
               std::span<const toolkit::ControlDesign> controls);
    ~FakeWindow() override;
    FakeWindow(const FakeWindow&) = delete;
    FakeWindow& operator=(const FakeWindow&) = delete;

    void setCaption(std::string_view caption) override;
    void show() override;
    void hide() override;
    void minimize() override;

    FakeCommandButton& commandButton(std::string_view name) override;
    FakeCheckBox& checkBox(std::string_view name) override;
    FakeTextBox& textBox(std::string_view name) override;
    FakeDriveList& driveList(std::string_view name) override;
    FakeFolderList& folderList(std::string_view name) override;
    FakeFileList& fileList(std::string_view name) override;

    void showMessage(std::string_view title, std::string_view text) override;
    void askTryAgainOrGiveUp(std::string_view title, std::string_view text,
                             std::function<void(toolkit::MessageChoice)> onChoice) override;

    const std::string& name() const { return m_name; }
    // Shown, minimized or not.
    bool isVisible() const { return m_visible; }
    WindowState state() const { return m_state; }
    const std::string& caption() const { return m_caption; }
    // Any control of the window's table, labels and frames included.
    FakeControl& control(std::string_view name);
    // The message box open over the window, the newest when there are several; null: none.
    const FakeMessage* message() const;

    // What the user does.
    void pressMessageButton(std::string_view caption);
    // Closes the message box without choosing, with Escape or its close box.
    void dismissMessage();
    // Only a window with a border has a close box.
    void clickCloseBox();
    void pressEscape();
    // The window manager's close shortcut: a window with a border closes as with its close
    // box, and one without takes it for Escape.
    void pressAltF4();
    // The user comes back to the window, as with a click on its title bar.
    void activate();
    void pressDigit(int digit);
    // Ctrl+Left or Ctrl+Right, which reach the control that has the focus.
    void pressCtrlArrow(toolkit::Side side);
    // Tab or a click moves the focus to the control of that name.
    void giveFocus(std::string_view name);
    // The control that has the keyboard focus; empty: none yet.
    const std::string& focusedControl() const { return m_focused; }

    void requireReachable() const;

private:
    FakeMessage takeMessage();

    FakeToolkit& m_toolkit;
    std::string m_name;
    std::string m_caption;
    toolkit::Border m_border;
    bool m_visible = false;
    WindowState m_state = WindowState::Normal;
    std::vector<std::unique_ptr<FakeControl>> m_controls;  // in table order
    toolkit::NamedControls<FakeControl> m_controlsByName;
    std::vector<FakeMessage> m_messages;
    std::string m_focused;
};

}  // namespace fake
