// The picker's Applications place on Linux: which desktop entries of the session's data
// folders it lists, and what OK makes of each, as a drop of the entry would.
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "editing/ProgramDrop.h"
#include "tests/editing/EditingTest.h"
#include "tests/support/LaunchProbe.h"
#include "tests/support/OtherUser.h"
#include "tests/support/PipeWatchdog.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/StoredPath.h"
#include "toolkit/ApplicationsPlace.h"

namespace editing_test {

namespace {

using platform::PathText;
using support::LaunchProbe;
using support::RecordBytes;
using support::ScopedVariable;
using support::ScratchDirectory;
using toolkit::ApplicationsPlace;
using Names = std::vector<std::string>;
namespace fs = std::filesystem;

// Each key line in keys must end with its own newline, since nothing is added after it. An entry
// of another type, such as link.desktop below, has to be written out whole.
std::string entry(const std::string& keys) { return "[Desktop Entry]\nType=Application\n" + keys; }

// The user's data folder and two of the system's, the first winning where two hold one
// desktop ID, as the session exports them.
class ApplicationsPlaceTest : public EditingTest {
protected:
    // The variables are set and the entries written before openPicker at the end, so the picker
    // never sees the session's real data folders. The files are written by relative paths while
    // the variables name them through pathOf; both must lead to the same folder.
    ApplicationsPlaceTest()
        : m_home("XDG_DATA_HOME", pathOf("home")),
          m_dirs("XDG_DATA_DIRS", pathOf("first") + ":" + pathOf("second")),
          m_language("LANGUAGE", "de"),
          m_probe(LaunchProbe::make(m_directory.path() / "probe")),
          m_exec("Exec=" + PathText::utf8(m_probe) + " --new\n") {
        for (const char* folder :
             {"home/applications", "first/applications", "second/applications/tools"}) {
            fs::create_directories(folder);
        }
        // With LANGUAGE set to de, the entry is listed as Bearbeiter, not Editor. Its desktop ID,
        // editor.desktop, is also that of the entry in second, which it hides as long as it
        // exists.
        write("home/applications/editor.desktop",
              entry("Name=Editor\nName[de]=Bearbeiter\n" + m_exec));
        write("second/applications/editor.desktop", entry("Name=Shadowed\n" + m_exec));
        write("first/applications/twin.desktop", entry("Name=Twin\n" + m_exec));
        // A subfolder is part of the desktop ID, so this one is tools-twin.desktop and does not
        // clash with twin.desktop in first. Both are listed under the same name.
        write("second/applications/tools/twin.desktop", entry("Name=Twin\nExec=/bin/true\n"));
        // Listed like the others, but OK refuses it.
        write("first/applications/console.desktop",
              entry("Name=Console\nTerminal=true\n" + m_exec));
        write("first/applications/quoted.desktop",
              entry("Name=Quoted\nExec=/bin/echo \"say \\\\\"hi\\\\\"\"\n"));
        // This entry and the next four must stay out of the list, each for a reason of its own:
        // NoDisplay, Hidden, a desktop that is not the session's, a TryExec program that does not
        // exist, and a type other than Application.
        write("first/applications/nodisplay.desktop",
              entry("Name=Unseen\nNoDisplay=true\n" + m_exec));
        write("first/applications/hidden.desktop", entry("Name=Deleted\nHidden=true\n" + m_exec));
        write("first/applications/elsewhere.desktop",
              entry("Name=Elsewhere\nOnlyShowIn=NoSuchDesktop;\n" + m_exec));
        write("first/applications/tryexec.desktop",
              entry("Name=Uninstalled\nTryExec=/no/such/program\n" + m_exec));
        write("first/applications/link.desktop",
              "[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.org\n");
        ::mkfifo("first/applications/pipe.desktop", 0644);
        // Where the file cannot be given away the entry is not made at all. The expected list is
        // the same either way, so the tests need no second version of it.
        if (support::OtherUser::canGiveAway()) {
            write("first/applications/foreign.desktop", entry("Name=Foreign\n" + m_exec));
            support::OtherUser::giveAway("first/applications/foreign.desktop");
        }
        openPicker(2, "Form13", "Form3");
    }

    static void write(const fs::path& file, const std::string& text) {
        ScratchDirectory::writeFile(file, text);
    }
    fake::FakeWindow& picker() { return window("Form3"); }
    fake::FakeFileList& files() { return picker().fileList("File1"); }
    void chooseApplications() {
        // An entry in the way that is a pipe would stall a reader that waits for a writer.
        support::PipeWatchdog watchdog({m_directory.path() / "first/applications/pipe.desktop"});
        // The watchdog has to exist before this pick, because the pick is what reads the folders;
        // finish then tells whether the pipe held the reading up.
        picker().driveList("Drive1").pick(ApplicationsPlace::name);
        EXPECT_FALSE(watchdog.finish()) << "listing the applications waited on a pipe";
    }
    // The row counts from 0 in the list as it stands now. A refusal leaves the picker open with a
    // message; otherwise the picker closes and Form14 asks for the name.
    void pickAndPressOk(std::size_t row) {
        files().clickRow(row);
        picker().commandButton("Command1").click();
    }

    ScopedVariable m_home;
    ScopedVariable m_dirs;
    ScopedVariable m_language;
    // Must stay declared before m_exec, whose initializer reads it.
    const fs::path m_probe;
    const std::string m_exec;
};

// The table serves twice: first as the expected listing, then row by row as what OK does. Its
// order must therefore be the list's own, by shown name, with the Twin from first ahead of the one
// from second.
TEST_F(ApplicationsPlaceTest, TheMenusEntriesAreListedByNameAndOkTreatsEachAsItsDrop) {
    chooseApplications();
    EXPECT_EQ(picker().folderList("Dir1").items(), Names{std::string(ApplicationsPlace::name)});
    const std::string probe = "\"" + PathText::utf8(m_probe) + "\" --new";
    // Listed, with what OK stores and the name it offers; or its refusal, which is a drop's.
    const struct {
        const char* name;
        const char* file;
        std::optional<std::string> stored;
    } listed[] = {
        {"Bearbeiter", "home/applications/editor.desktop", probe},
        {"Console", "first/applications/console.desktop", std::nullopt},
        {"Quoted", "first/applications/quoted.desktop", std::nullopt},
        {"Twin", "first/applications/twin.desktop", probe},
        {"Twin", "second/applications/tools/twin.desktop", "\"/bin/true\""},
    };
    Names names;
    Names files;
    for (const auto& c : listed) {
        names.emplace_back(c.name);
        files.push_back(pathOf(c.file));
    }
    // Another user's entry is not read at all, so it is not listed either.
    ASSERT_EQ(this->files().names(), names);
    // The descriptions are the entries' full paths, the only thing here that tells the two Twins
    // apart.
    ASSERT_EQ(this->files().descriptions(), files);

    for (std::size_t row = 0; row < std::size(listed); ++row) {
        const auto& c = listed[row];
        SCOPED_TRACE(c.file);
        const std::string before = fileBytes();
        pickAndPressOk(row);
        EXPECT_EQ(picker().textBox("Text1").text(), pathOf(c.file));
        if (!c.stored) {
            ASSERT_NE(picker().message(), nullptr);
            // The expected text is taken from a drop of the same file, so the two ways in cannot
            // come to differ in their wording unnoticed.
            EXPECT_EQ(picker().message()->text, editing::ProgramDrop::read(pathOf(c.file)).error());
            picker().pressMessageButton("OK");
            EXPECT_TRUE(picker().isVisible());
            EXPECT_EQ(fileBytes(), before);
            // The picker is still open after a refusal, so the next row can be clicked without
            // opening it again.
            continue;
        }
        // Record 12 holds slot 2's program. The field is two bytes longer than its text:
        // "/bin/true" with its quotes is 11 characters, so 13 bytes are compared.
        EXPECT_EQ(recordBytes(12, c.stored->size() + 2), RecordBytes::field(*c.stored));
        EXPECT_FALSE(picker().isVisible());
        fake::FakeWindow& nameDialog = window("Form14");
        EXPECT_EQ(nameDialog.textBox("Text1").text(), c.name);
        EXPECT_TRUE(nameDialog.textBox("Text1").isAllSelected());
        nameDialog.commandButton("Command1").click();
        EXPECT_EQ(slotButton(2).caption(), c.name);
        // The accepted entry closed the picker. Shown again it is still in the Applications place,
        // so the row numbers go on matching the table.
        openPicker(2, "Form13", "Form3");
    }
}

TEST_F(ApplicationsPlaceTest, AnApplicationPickedByNameStartsFromItsButton) {
    chooseApplications();
    pickAndPressOk(0);
    window("Form14").textBox("Text1").pressReturn();
    EXPECT_EQ(slotButton(2).caption(), "Bearbeiter");
    slotButton(2).click();
    const auto started = LaunchProbe::waitForStart(m_probe);
    ASSERT_TRUE(started.has_value());
    // Only the argument arrives, so the stored text was split again into the quoted program and
    // what follows it.
    EXPECT_EQ(started->arguments, Names{"--new"});
}

// Escape after a refusal leaves the slot as it was; a drive leads back to folders, filtered.
TEST_F(ApplicationsPlaceTest, EscapeLeavesTheSlotAndADriveLeadsBackToTheFolders) {
    const std::string before = fileBytes();
    chooseApplications();
    pickAndPressOk(1);  // Console: refused
    picker().pressMessageButton("OK");
    picker().pressEscape();
    EXPECT_FALSE(picker().isVisible());
    EXPECT_TRUE(bar().isVisible());
    EXPECT_FALSE(isEditMode());
    EXPECT_EQ(fileBytes(), before);

    openPicker(2, "Form13", "Form3");
    fake::FakeDriveList& drives = picker().driveList("Drive1");
    drives.pick(drives.drives().at(1));
    // Guards the choice of index 1 above: if that were the Applications place, the checks below
    // would prove nothing about folders.
    EXPECT_NE(picker().folderList("Dir1").path(), ApplicationsPlace::name);
    // Names(n) is n empty strings: files in a folder carry no description, unlike applications,
    // which show their path.
    EXPECT_EQ(files().descriptions(), Names(files().names().size()));
    // A folder's file picked after an application is stored by its path again.
    ASSERT_TRUE(picker().folderList("Dir1").setPath(scratchFolder()).has_value());
    files().click("probe");
    picker().commandButton("Command1").click();
    // The bare path, with neither the quotes nor the --new that the application's entry would have
    // brought. The "?" makes a failed read show up as a plain mismatch.
    EXPECT_EQ(support::StoredPath::read(m_store, store::SlotNumber(2)).value_or("?"),
              PathText::utf8(m_probe));
    EXPECT_TRUE(window("Form14").isVisible());
}

// The picker is kept between edits; shown again in the Applications place, it lists the
// applications as they are now.
TEST_F(ApplicationsPlaceTest, APickerShownAgainListsTheApplicationsAsTheyAreNow) {
    chooseApplications();
    picker().pressEscape();
    write("first/applications/newcomer.desktop", entry("Name=Newcomer\n" + m_exec));
    // Removing the user's entry uncovers the one with the same desktop ID in second, so Shadowed
    // takes the place of Bearbeiter below.
    fs::remove("home/applications/editor.desktop");
    // The place is not chosen again here; the picker has to remember it and still read the folders
    // anew.
    openPicker(2, "Form13", "Form3");
    EXPECT_EQ(picker().folderList("Dir1").path(), ApplicationsPlace::name);
    EXPECT_EQ(files().names(),
              (Names{"Console", "Newcomer", "Quoted", "Shadowed", "Twin", "Twin"}));
    // Row 1 was Console in the earlier list, which OK refuses, so a stale row would open no name
    // dialog for Newcomer.
    pickAndPressOk(1);
    EXPECT_EQ(window("Form14").textBox("Text1").text(), "Newcomer");
}

}  // namespace

}  // namespace editing_test
