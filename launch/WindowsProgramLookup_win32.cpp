/*
 * Turns a command line or a single name into the full path of an existing file. programOf cuts
 * candidate names out of the text and hands each to fileOf, which adds the default extension and
 * then probes the path as given or tries a bare name in the search folders in order. PATH is read
 * anew for each bare name, as nothing is kept between calls.
 */
#include "launch/WindowsProgramLookup.h"

#include <windows.h>

#include <vector>

namespace launch {

namespace {

constexpr std::wstring_view blanks = L" \t";
constexpr std::wstring_view separators = L"\\/";

std::wstring_view lastPartOf(std::wstring_view path) {
    const std::size_t separator = path.find_last_of(separators);
    return separator == std::wstring_view::npos ? path : path.substr(separator + 1);
}

// A name that ends in a dot has an extension as far as Windows is concerned: it is left
// without one, and ".exe" is not added.
std::wstring withDefaultExtension(std::wstring_view name) {
    std::wstring file(name);
    // Only the last part counts, so the dot in "C:\v1.2\tool" does not keep it from becoming
    // "C:\v1.2\tool.exe".
    if (!lastPartOf(name).contains(L'.')) {
        file += L".exe";
    }
    return file;
}

// A drive alone is not enough: "C:tools" is relative to the current folder of that drive, so a
// separator must follow the colon.
bool isFullPath(std::wstring_view path) {
    const bool drive = path.size() >= 3 && path[1] == L':' && separators.contains(path[2]);
    const bool network =
        path.size() >= 2 && separators.contains(path[0]) && separators.contains(path[1]);
    return drive || network;
}

std::optional<std::wstring> existingFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::nullopt;
    }
    return WindowsProgramLookup::fullPathOf(path);
}

std::wstring systemFolder(UINT(WINAPI* get)(LPWSTR, UINT)) {
    std::wstring folder(MAX_PATH, L'\0');
    const UINT length = get(folder.data(), static_cast<UINT>(folder.size()));
    // A buffer that is too small gives the size needed and a failure gives 0; both end as an empty
    // folder, which searchFolders and searchedFile pass over.
    folder.resize(length < folder.size() ? length : 0);
    return folder;
}

// The folders of PATH, split at semicolons outside double quotes and without the quotes,
// as Windows reads them. Empty and relative entries would reach into the current folder.
std::vector<std::wstring> pathFolders() {
    const DWORD size = GetEnvironmentVariableW(L"PATH", nullptr, 0);
    std::wstring path(size, L'\0');
    // The first size counts the ending null, hence size - 1. An unset PATH gives 0 both times, and
    // as 0 < 0 fails, the path is emptied.
    path.resize(GetEnvironmentVariableW(L"PATH", path.data(), size) < size ? size - 1 : 0);
    std::vector<std::wstring> folders;
    std::wstring folder;
    bool quoted = false;
    for (const wchar_t c : path + L';') {
        if (c == L'"') {
            quoted = !quoted;
        } else if (c == L';' && !quoted) {
            if (isFullPath(folder)) {
                folders.push_back(folder);
            }
            folder.clear();
        } else {
            folder.push_back(c);
        }
    }
    return folders;
}

// The system folder, the 16-bit system folder and the Windows folder, as CreateProcessW
// searches them, and then PATH.
std::vector<std::wstring> searchFolders() {
    const std::wstring windows = systemFolder(GetWindowsDirectoryW);
    std::vector<std::wstring> folders{systemFolder(GetSystemDirectoryW)};
    if (!windows.empty()) {
        folders.push_back(windows + L"\\System");
        folders.push_back(windows);
    }
    for (std::wstring& folder : pathFolders()) {
        folders.push_back(std::move(folder));
    }
    return folders;
}

std::optional<std::wstring> searchedFile(const std::wstring& name) {
    for (const std::wstring& folder : searchFolders()) {
        // An empty folder would give "\name", a file in the root of the current drive.
        if (folder.empty()) {
            continue;
        }
        const bool ended = separators.contains(folder.back());
        if (auto found = existingFile(folder + (ended ? L"" : L"\\") + name)) {
            return found;
        }
    }
    return std::nullopt;
}

bool endsWithIgnoringCase(std::wstring_view text, std::wstring_view ending) {
    return text.size() >= ending.size() &&
           _wcsicmp(std::wstring(text.substr(text.size() - ending.size())).c_str(),
                    std::wstring(ending).c_str()) == 0;
}

}  // namespace

bool WindowsProgramLookup::isBareName(std::wstring_view name) {
    return name.find_first_of(L"\\/:") == std::wstring_view::npos;
}

WindowsProgramLookup::Found WindowsProgramLookup::programOf(std::wstring_view commandLine) {
    const std::size_t first = commandLine.find_first_not_of(blanks);
    if (first == std::wstring_view::npos) {
        return {};
    }
    commandLine.remove_prefix(first);
    if (commandLine.front() == L'"') {
        // Without a closing quote the rest of the text is the word. An empty pair gives an empty
        // word, for which fileOf finds nothing.
        const std::size_t close = commandLine.find(L'"', 1);
        const std::wstring_view word =
            commandLine.substr(1, close == commandLine.npos ? close : close - 1);
        return {.file = fileOf(word), .firstWord = std::wstring(word)};
    }
    Found found;
    found.firstWord = std::wstring(commandLine.substr(0, commandLine.find_first_of(blanks)));
    // For "C:\Program Files\App\run.exe -x" this tries "C:\Program.exe" and then "C:\Program
    // Files\App\run.exe". If the second exists, "-x" still follows it and bySplitting is set,
    // while firstWord stays "C:\Program".
    for (std::size_t end = 0;;) {
        end = commandLine.find_first_of(blanks, end + 1);
        if (auto file = fileOf(commandLine.substr(0, end))) {
            found.file = std::move(file);
            found.bySplitting =
                end != std::wstring_view::npos &&
                commandLine.find_first_not_of(blanks, end) != std::wstring_view::npos;
            return found;
        }
        if (end == std::wstring_view::npos) {
            return found;
        }
    }
}

std::optional<std::wstring> WindowsProgramLookup::fileOf(std::wstring_view name) {
    // The system calls stop at a null, so a name holding one would be probed as a shorter,
    // different name.
    if (name.empty() || name.contains(L'\0')) {
        return std::nullopt;
    }
    const std::wstring file = withDefaultExtension(name);
    return isBareName(name) ? searchedFile(file) : existingFile(file);
}

std::wstring WindowsProgramLookup::fullPathOf(std::wstring_view path) {
    const std::wstring given(path);
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetFullPathNameW(given.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) {
            return given;  // a path Windows cannot make full is opened as it is
        }
        // On success the length leaves out the ending null and so is below the buffer's size;
        // otherwise it is the size needed for the next try.
        if (length < full.size()) {
            full.resize(length);
            return full;
        }
        full.resize(length);
    }
}

bool WindowsProgramLookup::isBatchFile(std::wstring_view path) {
    std::wstring_view name = lastPartOf(path);
    // The stream name goes first, since dots and blanks may stand before its colon: "run.bat. :x"
    // becomes "run.bat. " and then "run.bat".
    name = name.substr(0, name.find(L':'));
    while (!name.empty() && (name.back() == L'.' || blanks.contains(name.back()))) {
        name.remove_suffix(1);
    }
    return endsWithIgnoringCase(name, L".bat") || endsWithIgnoringCase(name, L".cmd");
}

}  // namespace launch
