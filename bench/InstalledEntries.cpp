/*
 * Fills a scratch data folder with numbered desktop entries that differ only in their number, so
 * that a benchmark knows how many applications are to be listed.
 */
#include "bench/InstalledEntries.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace bench {

// Entries as a desktop ships them: a name, its translations, a comment, a command and an icon.
InstalledEntries::InstalledEntries(int entries) : m_entries(entries) {
    // dataHome() can be used here because the scratch folder, a member, is made before the
    // constructor's body runs.
    const std::filesystem::path folder = dataHome() / "applications";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(systemData());
    for (int i = 0; i < entries; ++i) {
        std::array<char, 32> name{};
        // Padding to five digits gives entry 7 the file name app-00007.desktop.
        std::snprintf(name.data(), name.size(), "app-%05d", i);
        std::ofstream entry(folder / (std::string(name.data()) + ".desktop"));
        entry << "[Desktop Entry]\nType=Application\nName=Application " << name.data()
              << "\nName[de]=Anwendung " << name.data() << "\nName[fr]=Application " << name.data()
              << "\nComment=Does the work of " << name.data() << "\nExec=/bin/true --name "
              << name.data() << " %U\nIcon=" << name.data()
              << "\nCategories=Utility;\nTerminal=false\n";
        // A file that could not be opened shows here too, as its stream has already failed.
        if (!entry) {
            throw std::runtime_error("cannot write the entry " + std::string(name.data()));
        }
    }
}

}  // namespace bench
