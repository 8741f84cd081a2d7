#pragma once

#include <string>
#include <vector>

namespace launch {

// One application as the desktop's menu offers it: the name the menu shows, and the file that
// describes it, a desktop entry (".desktop") or, on Windows, a shortcut (".lnk"), which is
// what a drop of it would hand the bar.
struct InstalledApplication {
    std::string name;
    std::string file;

    friend bool operator==(const InstalledApplication&, const InstalledApplication&) = default;
};

// The installed applications, read afresh each time. Only the list is made here; what an
// application's file starts is decided when it is picked, as for a dropped file.
class InstalledApplications {
public:
    // Every application the desktop's menu shows, sorted by name as the file lists sort names;
    // each one's file is named in full.
    static std::vector<InstalledApplication> list();
    // The same from these folders, the first one winning where two hold the same
    // application: on Linux data folders such as "/usr/share", each with its "applications"
    // below it; on Windows Start-menu "Programs" folders.
    static std::vector<InstalledApplication> listFrom(const std::vector<std::string>& folders);
    // The folders the desktop reads, in the order in which they win.
    static std::vector<std::string> systemFolders();

private:
    static void sortByName(std::vector<InstalledApplication>& applications);
};

}  // namespace launch
