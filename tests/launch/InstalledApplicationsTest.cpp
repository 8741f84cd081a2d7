// The installed applications on Linux are the ones GIO's own list gives for the same data
// folders, apart from the entries that the bar does not read at all.
#include "launch/InstalledApplications.h"

#include <gio/gdesktopappinfo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ScopedVariable.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using launch::InstalledApplication;
using launch::InstalledApplications;
using support::ScopedVariable;
using support::ScratchDirectory;
namespace fs = std::filesystem;

// Builds the reference list. GIO's full list still holds entries meant to stay out of menus, such
// as those with NoDisplay=true or an OnlyShowIn for another desktop, so each one is also asked
// whether it should be shown.
std::vector<InstalledApplication> gioList() {
    std::vector<InstalledApplication> shown;
    GList* all = g_app_info_get_all();
    for (GList* item = all; item != nullptr; item = item->next) {
        // The file's path is known only to the desktop-entry type, while the name and the question
        // of showing belong to the general interface, hence the casts both ways.
        auto* info = G_DESKTOP_APP_INFO(item->data);
        if (g_app_info_should_show(G_APP_INFO(info)) != FALSE) {
            shown.push_back(
                {g_app_info_get_name(G_APP_INFO(info)), g_desktop_app_info_get_filename(info)});
        }
    }
    // The names and paths belong to the infos, so the references are dropped only after the loop
    // has built its entries from them.
    g_list_free_full(all, g_object_unref);
    return shown;
}

// GIO promises no order, so both lists are sorted by path before they are compared. The parameter
// is a copy, which leaves the caller's list in its own order.
std::vector<InstalledApplication> byFile(std::vector<InstalledApplication> applications) {
    std::ranges::sort(applications, {}, &InstalledApplication::file);
    return applications;
}

// The kinds of entry a desktop meets, in the user's folder, two system folders and their
// sub-folders, with desktop IDs that shadow one another.
TEST(InstalledApplicationsTest, TheListIsGiosOwnForTheSameDataFolders) {
    const ScratchDirectory directory;
    const std::string entry = "[Desktop Entry]\nType=Application\nExec=/bin/true\n";
    // A desktop ID is the path below "applications" with "/" turned into "-". So
    // kde/shadow.desktop in "home" has the ID kde-shadow.desktop and hides the file of that name
    // in "first". A deleted entry hides too: hidden-here.desktop in "first" has Hidden=true and
    // keeps the one in "second" out of the list.
    const struct {
        const char* file;
        std::string text;
    } entries[] = {
        {"home/applications/plain.desktop", entry + "Name=Plain\n"},
        {"home/applications/kde/shadow.desktop", entry + "Name=Mine\n"},
        {"first/applications/kde-shadow.desktop", entry + "Name=Shadowed by ID\n"},
        {"first/applications/plain.desktop", entry + "Name=Shadowed\n"},
        {"first/applications/hidden-here.desktop", entry + "Name=Deleted\nHidden=true\n"},
        {"second/applications/hidden-here.desktop", entry + "Name=Behind a deleted one\n"},
        {"first/applications/nodisplay.desktop", entry + "Name=Unseen\nNoDisplay=true\n"},
        {"first/applications/only.desktop", entry + "Name=Elsewhere\nOnlyShowIn=NoSuchDesktop;\n"},
        {"first/applications/not.desktop", entry + "Name=Not here\nNotShowIn=NoSuchDesktop;\n"},
        {"first/applications/tryexec.desktop", entry + "Name=Gone\nTryExec=/no/such/program\n"},
        {"first/applications/noexec.desktop", "[Desktop Entry]\nType=Application\nName=None\n"},
        {"first/applications/missing.desktop",
         "[Desktop Entry]\nType=Application\nName=Missing\nExec=/no/such/program\n"},
        {"first/applications/console.desktop", entry + "Name=Console\nTerminal=true\n"},
        {"first/applications/link.desktop", "[Desktop Entry]\nType=Link\nName=L\nURL=x:y\n"},
        {"first/applications/broken.desktop", "not a key file\n"},
        {"first/applications/readme.txt", entry + "Name=Not an entry\n"},
        {"second/applications/games/chess.desktop", entry + "Name=Chess\nName[de]=Schach\n"},
    };
    for (const auto& e : entries) {
        fs::create_directories(fs::path(e.file).parent_path());
        ScratchDirectory::writeFile(e.file, e.text);
    }
    const std::string here = directory.path().string();
    // The variables must be set before either list is read. The user's folder ranks above the
    // system's, and "first" above "second", which is what lets "Plain" win over "Shadowed".
    const ScopedVariable home("XDG_DATA_HOME", here + "/home");
    const ScopedVariable dirs("XDG_DATA_DIRS", here + "/first:" + here + "/second");
    // With German asked for, chess.desktop is listed by its Name[de], "Schach", and not as
    // "Chess".
    const ScopedVariable language("LANGUAGE", "de");

    const std::vector<InstalledApplication> listed = InstalledApplications::list();
    EXPECT_EQ(byFile(listed), byFile(gioList()));
    // Two empty lists would also be equal, so the names are checked against a fixed list as well.
    // They are taken from the list unsorted, which makes this the check of its order by name.
    std::vector<std::string> names;
    names.reserve(listed.size());
    for (const InstalledApplication& application : listed) {
        names.push_back(application.name);
    }
    // An entry without Exec is listed as GIO lists it; OK then refuses it as a drop of it.
    EXPECT_EQ(names,
              (std::vector<std::string>{"Console", "Mine", "None", "Not here", "Plain", "Schach"}));
}

}  // namespace
