#include "toolkit/qt/QtWindow.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <optional>
#include <stdexcept>

#include "toolkit/ControlDesign.h"
#include "toolkit/WindowDesign.h"
#include "toolkit/qt/QtCaptionFont.h"
#include "toolkit/qt/QtCheckBox.h"
#include "toolkit/qt/QtCommandButton.h"
#include "toolkit/qt/QtConversions.h"
#include "toolkit/qt/QtDriveList.h"
#include "toolkit/qt/QtFileList.h"
#include "toolkit/qt/QtFolderList.h"
#include "toolkit/qt/QtTextBox.h"
#include "toolkit/qt/QtX11.h"

namespace toolkit::qt {

namespace {

// The two choices are independent: a window can be both borderless and kept off the taskbar.
Qt::WindowFlags flagsFor(const WindowDesign& window) {
    Qt::WindowFlags flags = Qt::Window;
    if (window.border == Border::None) {
        flags |= Qt::FramelessWindowHint;
    }
    if (window.taskbar == TaskbarPresence::Hidden) {
        // A tool window is left out of the taskbar.
        flags |= Qt::Tool;
    }
    return flags;
}

QWidget* createCheckBox(const ControlDesign& control, QWidget* parent) {
    const QString caption = QtConversions::toQString(control.caption);
    auto* box = new QtCheckBox(parent);
    box->setText(caption);
    box->setAccessibleName(caption);
    return box;
}

QWidget* createLabel(const ControlDesign& control, QWidget* parent) {
    const QString caption = QtConversions::toQString(control.caption);
    auto* label = new QLabel(caption, parent);
    label->setWordWrap(true);
    label->setAlignment(
        (control.alignment == Alignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    label->setAccessibleName(caption);
    return label;
}

// A frame of the design is the sunken rule between a dialog's parts.
QWidget* createFrame(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

QWidget* createControl(const ControlDesign& control, QWidget* parent) {
    switch (control.kind) {
        case ControlKind::CommandButton: {
            auto* button = new QtCommandButton(parent);
            button->setCaption(control.caption);
            return button;
        }
        case ControlKind::CheckBox:
            return createCheckBox(control, parent);
        case ControlKind::Label:
            return createLabel(control, parent);
        case ControlKind::Frame:
            return createFrame(parent);
        case ControlKind::TextBox: {
            auto* box = new QtTextBox(parent);
            box->setText(control.caption);
            return box;
        }
        case ControlKind::DriveList:
            return new QtDriveList(parent);
        case ControlKind::FolderList:
            return new QtFolderList(parent);
        case ControlKind::FileList:
            return new QtFileList(parent);
    }
    throw std::invalid_argument("unknown control kind");
}

// A label's caption never changes, so its font is fitted once, when it stands in its place;
// the bar has none. Command buttons and check boxes fit their own when they are drawn.
void fitCaption(QWidget& widget) {
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        label->setFont(
            QtCaptionFont::fitted(label->font(), label->text(), label->contentsRect(),
                                  static_cast<int>(label->alignment() | Qt::TextWordWrap)));
    }
}

// The digit of a key on the top row or the keypad, pressed alone.
std::optional<int> digitOf(const QKeyEvent& event) {
    // Keypad digits carry KeypadModifier, so it is masked out, while Shift, Ctrl or Alt still rule
    // the key out. The key codes are consecutive: Key_7 minus Key_0 is 7.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier || event.key() < Qt::Key_0 || event.key() > Qt::Key_9) {
        return std::nullopt;
    }
    return event.key() - Qt::Key_0;
}

bool isEscape(const QKeyEvent& event) {
    return event.key() == Qt::Key_Escape && event.modifiers() == Qt::NoModifier;
}

}  // namespace

QtWindow::QtWindow(const WindowDesign& window, std::span<const ControlDesign> controls)
    : QWidget(nullptr, flagsFor(window)), m_controls(window.name), m_border(window.border) {
    const QString name = QtConversions::toQString(window.name);
    setObjectName(name);
    // The role lets desktop tools tell the windows apart, since borderless ones have no title.
    setWindowRole(name);
    setCaption(window.caption);
    const QRect geometry = QtConversions::toPixels(window.rect);
    // For a top-level window resize() sets the area inside the frame, while move() places the
    // frame's own corner. On a bordered window it is therefore the frame, not the contents, that
    // goes to the design's position.
    resize(geometry.size());
    move(geometry.topLeft());
    for (const ControlDesign& control : controls) {
        addControl(control);
    }
}

QAccessibleInterface* QtWindow::accessibleInterface(const QString& /*className*/, QObject* object) {
    // Qt may ask about objects of other classes too; null leaves those to the other factories.
    auto* window = dynamic_cast<QtWindow*>(object);
    if (window == nullptr) {
        return nullptr;
    }
    return new QAccessibleWidget(
        window, window->m_border == Border::None ? QAccessible::Dialog : QAccessible::Window);
}

void QtWindow::addControl(const ControlDesign& control) {
    QWidget* widget = createControl(control, this);
    const QString name = QtConversions::toQString(control.name);
    widget->setObjectName(name);
    // Font and geometry come before fitCaption(), which reads both: fitted earlier, a caption
    // would be measured with the wrong font in the wrong area.
    widget->setFont(QtConversions::toQFont(control.font));
    widget->setGeometry(QtConversions::toPixels(control.rect));
    fitCaption(*widget);
    // Replaces the name createControl() may have taken from the caption; when the design gives
    // none, that one stays.
    if (!control.accessibleName.empty()) {
        const QString accessibleName = QtConversions::toQString(control.accessibleName);
        widget->setAccessibleName(accessibleName);
        // Qt on Linux gives screen readers a combo box's current text as its name, so what
        // the list is goes into its description as well.
        if (control.kind == ControlKind::DriveList) {
            widget->setAccessibleDescription(accessibleName);
        }
    }
    // Child widgets appear along with their parent unless hidden explicitly, so visible ones need
    // no call.
    if (control.visibility == Visibility::Hidden) {
        widget->hide();
    }
    m_controls.add(control.name, *widget);
}

void QtWindow::setCaption(std::string_view caption) {
    setWindowTitle(QtConversions::toQString(caption));
}

void QtWindow::show() {
    // Qt counts a minimized window as visible, so a plain show() would not bring it back.
    if (isMinimized()) {
        showNormal();
    } else {
        if (!QWidget::isVisible()) {
            QtX11::startNormal(*this);
        }
        QWidget::show();
    }
    // Showing a window that is already open does not bring it forward, so it is raised and
    // activation is requested; the window manager may still decline the focus.
    raise();
    activateWindow();
}

void QtWindow::hide() { QWidget::hide(); }

void QtWindow::minimize() { showMinimized(); }

CommandButton& QtWindow::commandButton(std::string_view name) {
    return m_controls.find<QtCommandButton>(name);
}

CheckBox& QtWindow::checkBox(std::string_view name) { return m_controls.find<QtCheckBox>(name); }

TextBox& QtWindow::textBox(std::string_view name) { return m_controls.find<QtTextBox>(name); }

DriveList& QtWindow::driveList(std::string_view name) { return m_controls.find<QtDriveList>(name); }

FolderList& QtWindow::folderList(std::string_view name) {
    return m_controls.find<QtFolderList>(name);
}

FileList& QtWindow::fileList(std::string_view name) { return m_controls.find<QtFileList>(name); }

void QtWindow::showMessage(std::string_view title, std::string_view text) {
    QMessageBox* box = openMessage(title, text);
    box->setStandardButtons(QMessageBox::Ok);
    box->open();
}

void QtWindow::askTryAgainOrGiveUp(std::string_view title, std::string_view text,
                                   std::function<void(MessageChoice)> onChoice) {
    QMessageBox* box = openMessage(title, text);
    QPushButton* tryAgain = box->addButton(QStringLiteral("Try Again"), QMessageBox::AcceptRole);
    tryAgain->setObjectName(QStringLiteral("TryAgain"));
    // Qt would take a lone button with the reject role as the one for Escape, which would make
    // Escape mean giving up; the explicit escape button below prevents that.
    QPushButton* giveUp = box->addButton(QStringLiteral("Give Up"), QMessageBox::RejectRole);
    giveUp->setObjectName(QStringLiteral("GiveUp"));
    box->setDefaultButton(tryAgain);
    // Escape or the close box leave everything as it was, like Try Again.
    box->setEscapeButton(tryAgain);
    // The box can still be read here, because deletion on close is deferred to the event loop.
    // Only a click on Give Up counts as giving up; every other ending counts as trying again. With
    // this window as the connection's context, nothing is called once the window is gone.
    connect(box, &QMessageBox::finished, this, [box, giveUp, onChoice = std::move(onChoice)] {
        if (onChoice) {
            onChoice(box->clickedButton() == giveUp ? MessageChoice::GiveUp
                                                    : MessageChoice::TryAgain);
        }
    });
    box->open();
}

QMessageBox* QtWindow::openMessage(std::string_view title, std::string_view text) {
    auto* box = new QMessageBox(QMessageBox::Warning, QtConversions::toQString(title),
                                QtConversions::toQString(text), QMessageBox::NoButton, this);
    box->setObjectName(QStringLiteral("Message"));
    // Characters such as < and & in the message are shown as written instead of being taken for
    // rich text.
    box->setTextFormat(Qt::PlainText);
    // Closing the box deletes it, so no caller has to keep the pointer; one still open when the
    // window goes is deleted as its child.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    return box;
}

void QtWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && onActivate) {
        onActivate();
    }
}

void QtWindow::closeEvent(QCloseEvent* event) {
    // A window without a border has no close box, so a window manager's close shortcut counts
    // as Escape there; whether the window goes is for the handler to say.
    if (m_border == Border::None) {
        // An ignored close event leaves the window shown, also when no handler is set.
        event->ignore();
        if (onCancel) {
            onCancel();
        }
        return;
    }
    // Closing only hides: the window and its contents are kept until the program ends.
    QWidget::closeEvent(event);
    // Qt hides the window only after this function returns, so it is still visible while the
    // handler runs.
    if (onClose) {
        onClose();
    }
}

// A key held down repeats; a digit acts once per press.
void QtWindow::keyPressEvent(QKeyEvent* event) {
    // Without a handler Escape falls through; being no digit, it goes to the base class below.
    if (isEscape(*event) && onCancel) {
        onCancel();
        return;
    }
    const std::optional<int> digit = digitOf(*event);
    if (!digit || !onDigitKey) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Repeats are dropped here rather than passed on: holding 5 calls onDigitKey(5) once, and the
    // base class sees none of it.
    if (!event->isAutoRepeat()) {
        onDigitKey(*digit);
    }
}

}  // namespace toolkit::qt
