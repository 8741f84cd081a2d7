/*
 * Runs the shared typed list suite against the Qt backend. The suite is given a class of static
 * helpers that create and show windows, read rows through each view's model, and turn a name into
 * a mouse click at the middle of that row. Rows are found by their text, so a helper first reads
 * the whole list and then uses the position as the model's row number.
 */
#include <QListView>
#include <QTest>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "tests/support/GuiTest.h"
#include "tests/toolkit/ListsSuite.h"
#include "toolkit/WindowToolkit.h"
#include "toolkit/qt/QtDrives.h"
#include "toolkit/qt/QtFileList.h"
#include "toolkit/qt/QtFolderList.h"

namespace {

using Names = std::vector<std::string>;

// Qt's list views, acted on with real mouse clicks.
class QtLists : public support::GuiTest {
protected:
    static std::unique_ptr<toolkit::Window> createLists(
        const toolkit::WindowDesign& design, std::span<const toolkit::ControlDesign> controls) {
        return toolkit().createWindow(design, controls);
    }
    static void showLists(toolkit::Window& window) {
        window.show();
        settle();
    }

    // The folders' names as screen readers get them, without the indentation.
    static Names folderItems(toolkit::Window& window) {
        return rows(folderView(window), Qt::AccessibleTextRole);
    }
    static void openFolder(toolkit::Window& window, std::string_view name) {
        QListView& view = folderView(window);
        const Names items = folderItems(window);
        // The search goes from the bottom up because ancestors stand above subfolders. With rows
        // a, b, a the third is opened, so a subfolder wins over an ancestor of the same name.
        for (auto row = static_cast<int>(items.size()) - 1; row >= 0; --row) {
            if (items[static_cast<std::size_t>(row)] == name) {
                const QModelIndex index = view.model()->index(row, 0);
                // A row scrolled out of sight has a rectangle outside the viewport, and a click at
                // its centre would miss it.
                view.scrollTo(index);
                QTest::mouseDClick(view.viewport(), Qt::LeftButton, {},
                                   view.visualRect(index).center());
                return;
            }
        }
        // FAIL only returns from this helper, which is why the helper is void; the calling test
        // goes on.
        FAIL() << "the folder list shows no " << name;
    }
    static Names fileItems(toolkit::Window& window) {
        return rows(fileView(window), Qt::DisplayRole);
    }
    // The row has to be in view already, as nothing here scrolls to it.
    static void clickFile(toolkit::Window& window, std::string_view name) {
        QListView& view = fileView(window);
        const Names items = fileItems(window);
        for (std::size_t row = 0; row < items.size(); ++row) {
            if (items[row] == name) {
                const QModelIndex index = view.model()->index(static_cast<int>(row), 0);
                QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                                  view.visualRect(index).center());
                return;
            }
        }
        FAIL() << "the file list shows no " << name;
    }
    static std::string driveOf(std::string_view path) {
        return toolkit::qt::QtDrives::driveOf(path);
    }
    // A drive is named by its root path here, so the name passes through unchanged.
    static std::string rootOf(std::string_view drive) { return std::string(drive); }

private:
    static QListView& folderView(toolkit::Window& window) {
        // The cast is to a reference, so a list of another type throws std::bad_cast instead of
        // giving null.
        return dynamic_cast<toolkit::qt::QtFolderList&>(window.folderList("Dir1"));
    }
    static QListView& fileView(toolkit::Window& window) {
        return dynamic_cast<toolkit::qt::QtFileList&>(window.fileList("File1"));
    }
    static Names rows(const QListView& view, int role) {
        Names shown;
        for (int row = 0; row < view.model()->rowCount(); ++row) {
            shown.push_back(view.model()->index(row, 0).data(role).toString().toStdString());
        }
        return shown;
    }
};

}  // namespace

namespace lists_suite {
INSTANTIATE_TYPED_TEST_SUITE_P(Qt, ListsSuite, QtLists);
}  // namespace lists_suite
