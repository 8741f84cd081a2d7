#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace launch {

// Which file a Windows command line starts, found the way CreateProcessW finds it, so that
// what is decided about a start concerns the file that really runs. Windows only.
//
// The program is the quoted first word or, unquoted, the shortest run of words up to a blank
// that names a file. A name without an extension gets ".exe". A bare name, one without a
// folder or drive, is looked up in the system folders and then in those folders of PATH that
// are given in full; never in the current folder or the bar's own, where CreateProcessW would
// look first, since a file planted there would run in the program's place. A file comes back
// by its full path as Windows opens it, with the trailing dots and blanks of its name gone.
class WindowsProgramLookup {
public:
    // What a command line starts.
    struct Found {
        // The program file, or nothing where none is found.
        std::optional<std::wstring> file;
        // The first word as the command line gives it, quotes aside: the program's name where
        // no file answers to it.
        std::wstring firstWord;
        // Whether the file was found by splitting an unquoted text at a blank that more words
        // follow, where a file named like the words up to it could stand in its place.
        bool bySplitting = false;
    };

    // A name without a folder separator or drive, which is looked up rather than opened.
    static bool isBareName(std::wstring_view name);
    // The program file that the command line starts.
    static Found programOf(std::wstring_view commandLine);
    // The program file that one name stands for, or nothing.
    static std::optional<std::wstring> fileOf(std::wstring_view name);
    // The path made full as Windows makes it before it opens a file.
    static std::wstring fullPathOf(std::wstring_view path);
    // Whether Windows starts the file through the command interpreter: its name ends in
    // ".bat" or ".cmd", in any case, once the trailing dots and blanks that Windows drops
    // and any stream name are gone.
    static bool isBatchFile(std::wstring_view path);
};

}  // namespace launch
