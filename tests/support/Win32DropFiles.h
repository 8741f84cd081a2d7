#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace support {

// File lists in global memory, as a program that drops files or posts WM_DROPFILES makes
// them: whole ones, and blocks of any bytes, for the lists that a hostile sender makes.
class Win32DropFiles {
public:
    // A whole list of the paths, in UTF-16, as the shell makes it.
    static HGLOBAL list(const std::vector<std::wstring>& paths);
    // A block that holds exactly the bytes.
    static HGLOBAL block(std::string_view bytes);
    // The bytes of a DROPFILES header: the names' offset and whether they are UTF-16.
    static std::string header(DWORD namesAt, BOOL wide);
    static std::string wideBytes(std::wstring_view text);
};

}  // namespace support
