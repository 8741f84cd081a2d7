#pragma once

#include <filesystem>
#include <vector>

namespace bench {

// Shortcuts made through the shell's link object, half in the user's Start menu and half in
// the all-users one, each half in a folder of its own that goes again with the object. The
// calling thread runs COM.
class StartMenuShortcuts {
public:
    StartMenuShortcuts(int shortcuts, const std::filesystem::path& target);
    ~StartMenuShortcuts();
    StartMenuShortcuts(const StartMenuShortcuts&) = delete;
    StartMenuShortcuts& operator=(const StartMenuShortcuts&) = delete;

    // The whole Start-menu folders, as the Applications place reads them.
    const std::vector<std::filesystem::path>& startMenus() const { return m_startMenus; }
    int shortcuts() const { return m_shortcuts; }

private:
    std::vector<std::filesystem::path> m_startMenus;
    std::vector<std::filesystem::path> m_made;
    int m_shortcuts;
};

}  // namespace bench
