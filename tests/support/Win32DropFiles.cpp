/*
 * Assembles a drop list as a byte string, header first and then the names, and copies it into a
 * global memory block whose handle goes to the caller, since nothing here frees it.
 */
#include "tests/support/Win32DropFiles.h"

#include <shlobj.h>

#include <algorithm>

namespace support {

HGLOBAL Win32DropFiles::list(const std::vector<std::wstring>& paths) {
    std::string names;
    for (const std::wstring& path : paths) {
        names += wideBytes(path) + wideBytes(std::wstring_view(L"\0", 1));
    }
    // For the one path "a" this is a 20-byte header, 4 bytes of name and terminator, and 2 for the
    // closing empty name: 26.
    return block(header(sizeof(DROPFILES), TRUE) + names + wideBytes(std::wstring_view(L"\0", 1)));
}

HGLOBAL Win32DropFiles::block(std::string_view bytes) {
    const HGLOBAL memory = GlobalAlloc(GHND, bytes.size());
    std::copy(bytes.begin(), bytes.end(), static_cast<char*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    return memory;
}

std::string Win32DropFiles::header(DWORD namesAt, BOOL wide) {
    DROPFILES files{};
    files.pFiles = namesAt;
    files.fWide = wide;
    return {reinterpret_cast<const char*>(&files), sizeof(files)};
}

std::string Win32DropFiles::wideBytes(std::wstring_view text) {
    return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t)};
}

}  // namespace support
