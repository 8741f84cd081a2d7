/*
 * Plays both sides of a window in memory: calls from the program change plain fields, and
 * simulated user actions run the program's handlers before they return. The controls are built
 * once from the design table and are then found by name. Message boxes form a stack that blocks
 * the window's own input until the last is answered, so a test has to close them before it clicks
 * or presses keys again. The window registers itself with its toolkit for as long as it lives, so
 * the toolkit must outlive it.
 */
#include "tests/fake/FakeWindow.h"

#include <algorithm>
#include <stdexcept>

#include "tests/fake/FakeToolkit.h"

namespace fake {

namespace {

// These captions also serve as keys: a test presses a button by its exact caption, and the answer
// is chosen by comparing with "Give Up".
constexpr std::string_view okButton = "OK";
constexpr std::string_view tryAgainButton = "Try Again";
constexpr std::string_view giveUpButton = "Give Up";

}  // namespace

FakeWindow::FakeWindow(FakeToolkit& owner, const toolkit::WindowDesign& design,
                       std::span<const toolkit::ControlDesign> controls)
    : m_toolkit(owner),
      m_name(design.name),
      m_caption(design.caption),
      m_border(design.border),
      m_controlsByName(design.name) {
    using toolkit::ControlKind;
    for (const toolkit::ControlDesign& control : controls) {
        // Each kind appends exactly one control, which the lookup by name below relies on when it
        // takes the last one. A new kind needs its own case here.
        switch (control.kind) {
            case ControlKind::CommandButton:
                m_controls.push_back(std::make_unique<FakeCommandButton>(*this, control));
                break;
            case ControlKind::CheckBox:
                m_controls.push_back(std::make_unique<FakeCheckBox>(*this, control));
                break;
            case ControlKind::TextBox:
                m_controls.push_back(std::make_unique<FakeTextBox>(*this, control));
                break;
            case ControlKind::DriveList:
                m_controls.push_back(std::make_unique<FakeDriveList>(*this, control, owner));
                break;
            case ControlKind::FolderList:
                m_controls.push_back(std::make_unique<FakeFolderList>(*this, control, owner));
                break;
            case ControlKind::FileList:
                m_controls.push_back(std::make_unique<FakeFileList>(*this, control));
                break;
            case ControlKind::Label:
            case ControlKind::Frame:
                m_controls.push_back(std::make_unique<FakeControl>(*this, control));
                break;
        }
        // The control lives on the heap, so this reference stays good when the vector grows.
        m_controlsByName.add(control.name, *m_controls.back());
    }
    // Registering comes last: if a control cannot be built, the destructor never runs, and the
    // toolkit would be left with a pointer to a dead window.
    m_toolkit.add(*this);
}

FakeWindow::~FakeWindow() { m_toolkit.remove(*this); }

void FakeWindow::setCaption(std::string_view caption) { m_caption = caption; }

// Showing a minimized window restores it, as the real backends do.
void FakeWindow::show() {
    m_visible = true;
    m_state = WindowState::Normal;
}

void FakeWindow::hide() { m_visible = false; }

void FakeWindow::minimize() {
    // Minimizing a hidden window also brings it within the user's reach, since reachability looks
    // at this flag and not at the state.
    m_visible = true;
    m_state = WindowState::Minimized;
    m_toolkit.record("minimize " + m_name);
}

FakeCommandButton& FakeWindow::commandButton(std::string_view name) {
    return m_controlsByName.find<FakeCommandButton>(name);
}

FakeCheckBox& FakeWindow::checkBox(std::string_view name) {
    return m_controlsByName.find<FakeCheckBox>(name);
}

FakeTextBox& FakeWindow::textBox(std::string_view name) {
    return m_controlsByName.find<FakeTextBox>(name);
}

FakeDriveList& FakeWindow::driveList(std::string_view name) {
    return m_controlsByName.find<FakeDriveList>(name);
}

FakeFolderList& FakeWindow::folderList(std::string_view name) {
    return m_controlsByName.find<FakeFolderList>(name);
}

FakeFileList& FakeWindow::fileList(std::string_view name) {
    return m_controlsByName.find<FakeFileList>(name);
}

FakeControl& FakeWindow::control(std::string_view name) {
    return m_controlsByName.find<FakeControl>(name);
}

void FakeWindow::showMessage(std::string_view title, std::string_view text) {
    // The empty handler makes pressing OK close the box and do nothing more.
    m_messages.push_back({std::string(title), std::string(text), {std::string(okButton)}, {}});
}

void FakeWindow::askTryAgainOrGiveUp(std::string_view title, std::string_view text,
                                     std::function<void(toolkit::MessageChoice)> onChoice) {
    m_messages.push_back({std::string(title),
                          std::string(text),
                          {std::string(tryAgainButton), std::string(giveUpButton)},
                          std::move(onChoice)});
}

const FakeMessage* FakeWindow::message() const {
    // The pointer goes into the vector, so it holds only until a box is opened or closed.
    return m_messages.empty() ? nullptr : &m_messages.back();
}

// The box closes before its answer is handled, as in the real backends.
FakeMessage FakeWindow::takeMessage() {
    if (m_messages.empty()) {
        throw std::logic_error(m_name + " shows no message box");
    }
    // Moved out whole, so that the handler can open another box, which changes the vector, while
    // the caller still holds this one.
    FakeMessage box = std::move(m_messages.back());
    m_messages.pop_back();
    return box;
}

void FakeWindow::pressMessageButton(std::string_view caption) {
    // Checked before the box is taken, so a wrong caption throws and leaves the box open.
    if (message() == nullptr ||
        std::ranges::find(message()->buttons, caption) == message()->buttons.end()) {
        throw std::logic_error(m_name + " shows no message button " + std::string(caption));
    }
    const FakeMessage box = takeMessage();
    if (box.onChoice) {
        box.onChoice(caption == giveUpButton ? toolkit::MessageChoice::GiveUp
                                             : toolkit::MessageChoice::TryAgain);
    }
}

void FakeWindow::dismissMessage() {
    const FakeMessage box = takeMessage();
    if (box.onChoice) {
        // Closing without a choice counts as trying again, never as giving up.
        box.onChoice(toolkit::MessageChoice::TryAgain);
    }
}

void FakeWindow::clickCloseBox() {
    requireReachable();
    if (m_border != toolkit::Border::Sizable) {
        throw std::logic_error(m_name + " has no close box");
    }
    // Hidden before the handler runs, so a handler that shows the window again has the last word.
    m_visible = false;
    if (onClose) {
        onClose();
    }
}

// Escape while a button is held ends its drag, and nothing else.
void FakeWindow::pressEscape() {
    requireReachable();
    for (const auto& control : m_controls) {
        auto* button = dynamic_cast<FakeCommandButton*>(control.get());
        if (button != nullptr && button->isHeld()) {
            button->escapeDrag();
            // Returning here keeps the cancel handler from running for the same key press.
            return;
        }
    }
    if (onCancel) {
        onCancel();
    }
}

// Both paths check that the window is reachable, so there is no check here.
void FakeWindow::pressAltF4() {
    if (m_border == toolkit::Border::Sizable) {
        clickCloseBox();
        return;
    }
    pressEscape();
}

void FakeWindow::activate() {
    requireReachable();
    if (onActivate) {
        onActivate();
    }
}

void FakeWindow::pressDigit(int digit) {
    requireReachable();
    if (onDigitKey) {
        onDigitKey(digit);
    }
}

void FakeWindow::pressCtrlArrow(toolkit::Side side) {
    requireReachable();
    // With no focus yet, or with the focus on something other than a command button, this is null
    // and the key does nothing.
    auto* button =
        m_focused.empty()
            ? nullptr
            : dynamic_cast<FakeCommandButton*>(&m_controlsByName.find<FakeControl>(m_focused));
    if (button != nullptr && button->onMoveKey) {
        button->onMoveKey(side);
    }
}

void FakeWindow::giveFocus(std::string_view name) {
    // Looked up before the name is stored, so an unknown name leaves the focus where it was, and a
    // stored name can be found again by later key presses.
    m_controlsByName.find<FakeControl>(name);  // throws for a name the window lacks
    m_focused = name;
}

void FakeWindow::requireReachable() const {
    if (!m_visible) {
        throw std::logic_error(m_name + " is hidden from the user");
    }
    if (!m_messages.empty()) {
        throw std::logic_error(m_name + " is behind its message box");
    }
}

}  // namespace fake
