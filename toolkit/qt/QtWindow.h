#pragma once

#include <QWidget>

#include <span>

#include "toolkit/NamedControls.h"
#include "toolkit/Window.h"
#include "toolkit/WindowDesign.h"

class QAccessibleInterface;
class QMessageBox;

namespace toolkit {
struct ControlDesign;
}  // namespace toolkit

namespace toolkit::qt {

class QtWindow final : public QWidget, public Window {
public:
    QtWindow(const WindowDesign& window, std::span<const ControlDesign> controls);

    // Qt's accessibility factory for these windows, which Qt would otherwise present as mere
    // fillers: a window with a border is a window, a borderless one a dialog.
    static QAccessibleInterface* accessibleInterface(const QString& className, QObject* object);

    void setCaption(std::string_view caption) override;
    void show() override;
    void hide() override;
    void minimize() override;

    CommandButton& commandButton(std::string_view name) override;
    CheckBox& checkBox(std::string_view name) override;
    TextBox& textBox(std::string_view name) override;
    DriveList& driveList(std::string_view name) override;
    FolderList& folderList(std::string_view name) override;
    FileList& fileList(std::string_view name) override;
    void showMessage(std::string_view title, std::string_view text) override;
    void askTryAgainOrGiveUp(std::string_view title, std::string_view text,
                             std::function<void(MessageChoice)> onChoice) override;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Reached by the keys that the focused control had no use for.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QMessageBox* openMessage(std::string_view title, std::string_view text);
    void addControl(const ControlDesign& control);

    // The controls are children of this widget.
    NamedControls<QWidget> m_controls;
    const Border m_border;
};

}  // namespace toolkit::qt
