/*
 * Lists the logical drives and brings paths into one form. Most of it rests on measuring a path's
 * root: the drive is that root without its closing separators, and a full path is trimmed only
 * down to it. System calls take UTF-16, so text is converted on the way in and out.
 */
#include "toolkit/win32/Win32Drives.h"

#include <windows.h>

#include <array>

#include "platform/Utf16.h"

namespace toolkit::win32 {

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Removable and network drives are not asked for their names: that may wait for a medium or
// a server.
std::string labelOf(const std::wstring& root) {
    if (GetDriveTypeW(root.c_str()) != DRIVE_FIXED) {
        return {};
    }
    std::array<wchar_t, MAX_PATH + 1> label{};
    if (!GetVolumeInformationW(root.c_str(), label.data(), static_cast<DWORD>(label.size()),
                               nullptr, nullptr, nullptr, nullptr, 0)) {
        // The drive is still listed, only with an empty label.
        return {};
    }
    return platform::Utf16::toUtf8(label.data());
}

std::wstring fullPathOf(const std::wstring& path) {
    // With no buffer the call returns the size needed, the closing null included; the second call
    // returns the length without it. A result of at least that size therefore means the path did
    // not fit.
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) {
        return {};
    }
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed) {
        return {};
    }
    full.resize(length);
    return full;
}

// The length of the path's root, "C:\" or "\\server\share\", or 0 where it has none.
std::size_t rootLength(std::string_view path) {
    if (path.size() >= 2 && isLetter(path[0]) && path[1] == ':') {
        // "C:\x" has a root of 3 characters, "C:x" one of 2.
        return path.size() >= 3 && isSeparator(path[2]) ? 3 : 2;
    }
    if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
        const std::size_t server = path.find_first_of("\\/", 2);
        if (server == std::string_view::npos) {
            return path.size();
        }
        // In "\\srv\pub\x" the separators after server and share stand at 5 and 9, so the root is
        // 10 characters long. Without the second one, the whole path is the root.
        const std::size_t share = path.find_first_of("\\/", server + 1);
        return share == std::string_view::npos ? path.size() : share + 1;
    }
    return 0;
}

}  // namespace

std::vector<Win32Drives::Drive> Win32Drives::logical() {
    std::wstring roots(GetLogicalDriveStringsW(0, nullptr), L'\0');
    const DWORD length = GetLogicalDriveStringsW(static_cast<DWORD>(roots.size()), roots.data());
    // A length that does not fit the buffer signals failure, and the list of drives stays empty.
    roots.resize(length < roots.size() ? length : 0);
    std::vector<Drive> drives;
    // The roots follow one another, each ended by a null character: "A:\", "C:\", ...
    for (std::size_t at = 0; at < roots.size();) {
        const std::size_t end = roots.find(L'\0', at);
        const std::wstring root = roots.substr(at, end - at);
        at = end == std::wstring::npos ? roots.size() : end + 1;
        const std::string drive = driveOf(platform::Utf16::toUtf8(root));
        if (isDrive(drive)) {
            drives.push_back({drive, labelOf(root)});
        }
    }
    return drives;
}

bool Win32Drives::isDrive(std::string_view text) {
    return text.size() == 2 && isLetter(text[0]) && text[1] == ':';
}

std::string Win32Drives::driveOf(std::string_view path) {
    const std::size_t root = rootLength(path);
    std::string drive(path.substr(0, root));
    // "C:\" becomes "C:", and "\\server\share\" loses its last separator. A path without a root
    // gives an empty drive.
    while (!drive.empty() && isSeparator(drive.back())) {
        drive.pop_back();
    }
    if (isDrive(drive)) {
        drive[0] = upper(drive[0]);
    }
    return drive;
}

std::string Win32Drives::rootOf(std::string_view drive) { return std::string(drive) + "\\"; }

// Windows resolves a bare "C:" to the current folder of that drive, so the full path is the
// answer.
std::string Win32Drives::currentFolderOf(std::string_view drive) { return fullPath(drive); }

std::string Win32Drives::currentFolder() {
    const DWORD needed = GetCurrentDirectoryW(0, nullptr);
    std::wstring folder(needed, L'\0');
    const DWORD length = GetCurrentDirectoryW(needed, folder.data());
    if (length == 0 || length >= needed) {
        return {};
    }
    folder.resize(length);
    return fullPath(platform::Utf16::toUtf8(folder));
}

std::string Win32Drives::fullPath(std::string_view path) {
    if (path.empty()) {
        return {};
    }
    std::string full = platform::Utf16::toUtf8(fullPathOf(platform::Utf16::fromUtf8(path)));
    const std::size_t root = rootLength(full);
    // Stops at the root: "C:\Docs\" becomes "C:\Docs", but "C:\" keeps its separator, without
    // which it would mean the current folder.
    while (full.size() > root && isSeparator(full.back())) {
        full.pop_back();
    }
    // The root's length is tested first, so an empty result is never indexed.
    if (root >= 2 && full[1] == ':') {
        full[0] = upper(full[0]);
    }
    return full;
}

}  // namespace toolkit::win32
