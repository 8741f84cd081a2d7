#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace toolkit::win32 {

// The drives and folders of the file system as the drive and folder lists present them:
// a drive is "C:", its root "C:\", and a folder has no separator at its end.
class Win32Drives {
public:
    struct Drive {
        std::string name;   // "C:"
        std::string label;  // the volume's name, where it is known without waiting
    };

    // The logical drives, A: to Z:.
    static std::vector<Drive> logical();
    // True for a drive's name alone, "C:", which stands for that drive's current folder.
    static bool isDrive(std::string_view text);
    // The drive that holds the path: "C:", or for a network path "\\server\share".
    static std::string driveOf(std::string_view path);
    static std::string rootOf(std::string_view drive);
    // The folder Windows keeps as the drive's current one, its root unless a program
    // changed it.
    static std::string currentFolderOf(std::string_view drive);
    static std::string currentFolder();
    // The full path, with "." and ".." resolved and the form above; empty when the text
    // cannot be a path.
    static std::string fullPath(std::string_view path);
};

}  // namespace toolkit::win32
