// The picker's Applications place on Windows: the Start menu's shortcuts of the user and of all
// users, and what OK makes of each, as a drop of the shortcut would. The shortcuts are made
// through the shell's own link object, in a folder of the test's own in each Start menu.
#include <windows.h>

#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "editing/ProgramDrop.h"
#include "tests/editing/EditingTest.h"
#include "tests/support/LaunchProbe.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/SavedShortcut.h"
#include "toolkit/ApplicationsPlace.h"

namespace editing_test {

namespace {

using platform::PathText;
using support::LaunchProbe;
using support::RecordBytes;
using support::SavedShortcut;
using support::ScratchDirectory;
using toolkit::ApplicationsPlace;
using Names = std::vector<std::string>;
namespace fs = std::filesystem;

fs::path startMenu(const KNOWNFOLDERID& id) {
    wchar_t* found = nullptr;
    EXPECT_HRESULT_SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &found));
    fs::path folder = found != nullptr ? fs::path(found) : fs::path();
    CoTaskMemFree(found);
    return folder / ("Vornic test " + std::to_string(GetCurrentProcessId()));
}

class ApplicationsPlaceWindowsTest : public EditingTest {
protected:
    ApplicationsPlaceWindowsTest()
        : m_com(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)),
          m_mine(LaunchProbe::make(m_directory.path() / "mine")),
          m_shared(LaunchProbe::make(m_directory.path() / "shared")) {
        fs::create_directories(m_user / "x.lnk");  // a folder, whatever its name says
        fs::create_directories(m_common / "Tools");
        ScratchDirectory::writeFile("tidy.bat", "@echo off\r\n");
        SavedShortcut::save(m_user / "Mine.lnk", m_mine, L"");
        SavedShortcut::save(m_user / "Twin.lnk", m_mine, L"--user");
        SavedShortcut::save(m_user / "Tidy.lnk", m_directory.path() / "tidy.bat", L"--all");
        SavedShortcut::save(m_common / "Shared.lnk", m_shared, L"");
        SavedShortcut::save(m_common / "Twin.lnk", m_shared, L"--everyone");
        SavedShortcut::save(m_common / "Tools" / "Deep.lnk", m_shared, L"");
        openPicker(3, "Form15", "Form4");
    }
    ~ApplicationsPlaceWindowsTest() override {
        std::error_code ignored;  // what is left of the folders harms no other test
        fs::remove_all(m_user, ignored);
        fs::remove_all(m_common, ignored);
        if (SUCCEEDED(m_com)) {
            CoUninitialize();
        }
    }

    fake::FakeWindow& picker() { return window("Form4"); }
    fake::FakeFileList& files() { return picker().fileList("File1"); }
    // The row of the shortcut; the Start menus may hold others besides the test's.
    std::optional<std::size_t> rowOf(const fs::path& shortcut) {
        const Names files = this->files().descriptions();
        const auto found = std::ranges::find(files, PathText::utf8(shortcut));
        return found == files.end() ? std::nullopt
                                    : std::optional(std::size_t(found - files.begin()));
    }
    std::string quoted(const fs::path& program) const {
        return "\"" + PathText::utf8(program) + "\"";
    }

    const HRESULT m_com;
    const fs::path m_user = startMenu(FOLDERID_Programs);
    const fs::path m_common = startMenu(FOLDERID_CommonPrograms);
    const fs::path m_mine;
    const fs::path m_shared;
};

TEST_F(ApplicationsPlaceWindowsTest,
       TheStartMenusShortcutsAreListedByNameAndOkTreatsEachAsItsDrop) {
    picker().driveList("Drive1").pick(ApplicationsPlace::name);
    EXPECT_EQ(picker().folderList("Dir1").items(), Names{std::string(ApplicationsPlace::name)});
    const struct {
        fs::path shortcut;
        const char* name;
        std::optional<std::string> stored;  // nothing: refused as a drop of it is
    } listed[] = {
        {m_common / "Tools" / "Deep.lnk", "Deep", PathText::utf8(m_shared)},
        {m_user / "Mine.lnk", "Mine", PathText::utf8(m_mine)},
        {m_common / "Shared.lnk", "Shared", PathText::utf8(m_shared)},
        {m_user / "Tidy.lnk", "Tidy", std::nullopt},
        {m_user / "Twin.lnk", "Twin", quoted(m_mine) + " --user"},
    };
    // The all-users Twin gives way to the user's, and the folder x.lnk is no shortcut.
    EXPECT_FALSE(rowOf(m_common / "Twin.lnk").has_value());
    EXPECT_FALSE(rowOf(m_user / "x.lnk").has_value());
    Names shown;
    for (const auto& c : listed) {
        if (const auto row = rowOf(c.shortcut)) {
            shown.push_back(files().names().at(*row));
        }
    }
    ASSERT_EQ(shown, (Names{"Deep", "Mine", "Shared", "Tidy", "Twin"}));

    for (const auto& c : listed) {
        SCOPED_TRACE(c.name);
        if (!picker().isVisible()) {
            openPicker(3, "Form15", "Form4");
        }
        const std::string shortcut = PathText::utf8(c.shortcut);
        const std::string before = fileBytes();
        files().clickRow(*rowOf(c.shortcut));
        picker().commandButton("Command1").click();
        EXPECT_EQ(picker().textBox("Text1").text(), shortcut);
        if (!c.stored) {
            ASSERT_NE(picker().message(), nullptr);
            EXPECT_EQ(picker().message()->text, editing::ProgramDrop::read(shortcut).error());
            picker().pressMessageButton("OK");
            EXPECT_TRUE(picker().isVisible());
            EXPECT_EQ(fileBytes(), before);
            continue;
        }
        EXPECT_EQ(recordBytes(13, c.stored->size() + 2), RecordBytes::field(*c.stored));
        fake::FakeWindow& nameDialog = window("Form16");
        EXPECT_EQ(nameDialog.textBox("Text1").text(), c.name);
        EXPECT_TRUE(nameDialog.textBox("Text1").isAllSelected());
        nameDialog.commandButton("Command1").click();
        EXPECT_EQ(slotButton(3).caption(), c.name);
    }
    slotButton(3).click();  // Twin, the user's
    const auto started = LaunchProbe::waitForStart(m_mine);
    ASSERT_TRUE(started.has_value());
    EXPECT_EQ(started->arguments, Names{"--user"});
}

}  // namespace

}  // namespace editing_test
