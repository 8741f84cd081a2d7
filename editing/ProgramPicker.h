#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "editing/EditEnding.h"
#include "store/SlotNumber.h"

namespace bar {
class BarWindow;
}

namespace store {
class SlotStore;
}

namespace toolkit {
class DriveList;
class FileList;
class FolderList;
class TextBox;
class Window;
class WindowToolkit;
}  // namespace toolkit

namespace editing {

// The second step of an edit: the user finds a program with the drive, folder and file
// lists, and OK stores its full path as the slot's program. It has no border; Escape ends
// the edit with the slot as it was, and when OK cannot store the path the message offers to
// give the edit up.
class ProgramPicker {
public:
    // Comes into force with the first change of drive or folder; until then every file of
    // the current folder is listed.
    static constexpr std::string_view programPattern = "*.EXE;*.BAT";

    ProgramPicker(toolkit::WindowToolkit& toolkit, const store::SlotStore& store,
                  bar::BarWindow& bar, store::SlotNumber slot);
    ~ProgramPicker();

    void show();

    // The picked program is stored: the edit goes on with the name dialog, which offers the
    // name of an application picked from the Applications place.
    std::function<void(std::optional<std::string_view> name)> onPicked;

    // The full path of a file in a folder, with exactly one separator between them.
    static std::string joinPath(std::string_view folder, std::string_view file);

private:
    // Where the picked path came from: a folder's file is stored by its path, an
    // application's file as what a drop of it would store.
    enum class PickedFrom { Folder, Applications };

    void driveChanged();
    void folderChanged();
    void fileClicked();
    void okClicked();
    void applicationPicked(const std::string& file);

    const store::SlotStore& m_store;
    const store::SlotNumber m_slot;
    std::unique_ptr<toolkit::Window> m_window;
    toolkit::DriveList& m_drives;
    toolkit::FolderList& m_folders;
    toolkit::FileList& m_files;
    toolkit::TextBox& m_pickedPath;
    PickedFrom m_pickedFrom = PickedFrom::Folder;
    EditEnding m_ending;
};

}  // namespace editing
