#include <memory>
#include <span>
#include <string>
#include <vector>

#include "tests/fake/FakeFileList.h"
#include "tests/fake/FakeFolderList.h"
#include "tests/fake/FakeToolkit.h"
#include "tests/toolkit/ListsSuite.h"

namespace {

// The fake toolkit's lists, which the behaviour tests of the dialogs act on.
class FakeLists : public ::testing::Test {
protected:
    // The toolkit takes its drives from the current folder, so it is made once the test
    // stands in its own.
    std::unique_ptr<toolkit::Window> createLists(const toolkit::WindowDesign& design,
                                                 std::span<const toolkit::ControlDesign> controls) {
        m_toolkit = std::make_unique<fake::FakeToolkit>();
        return m_toolkit->createWindow(design, controls);
    }
    static void showLists(toolkit::Window& window) { window.show(); }

    static std::vector<std::string> folderItems(toolkit::Window& window) {
        return folderList(window).items();
    }
    static void openFolder(toolkit::Window& window, std::string_view name) {
        folderList(window).open(name);
    }
    static std::vector<std::string> fileItems(toolkit::Window& window) {
        return fileList(window).names();
    }
    static void clickFile(toolkit::Window& window, std::string_view name) {
        fileList(window).click(name);
    }
    std::string driveOf(std::string_view path) const { return m_toolkit->driveOf(path); }
    static std::string rootOf(std::string_view drive) { return std::string(drive); }

private:
    static fake::FakeFolderList& folderList(toolkit::Window& window) {
        return dynamic_cast<fake::FakeFolderList&>(window.folderList("Dir1"));
    }
    static fake::FakeFileList& fileList(toolkit::Window& window) {
        return dynamic_cast<fake::FakeFileList&>(window.fileList("File1"));
    }

    std::unique_ptr<fake::FakeToolkit> m_toolkit;
};

}  // namespace

namespace lists_suite {
INSTANTIATE_TYPED_TEST_SUITE_P(Fake, ListsSuite, FakeLists);
}  // namespace lists_suite
