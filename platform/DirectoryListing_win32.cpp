#include "platform/DirectoryListing.h"

#include <windows.h>

#include <memory>
#include <utility>

#include "platform/Utf16.h"
#include "platform/WindowsErrorCategory.h"

namespace platform {

namespace {

using EntryKind = DirectoryListing::EntryKind;

// The search hands over each entry's attributes with its name, so hidden and system entries
// are left out without a second look at the file. Programs carry an extension here, so the
// pattern alone decides which files are programs.
struct FindCloser {
    void operator()(HANDLE search) const { FindClose(search); }
};

std::error_code lastError() { return WindowsErrorCategory::lastError(); }

EntryKind kindOf(const WIN32_FIND_DATAW& found) {
    return (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::Folder
                                                                    : EntryKind::File;
}

bool isListed(const WIN32_FIND_DATAW& found) {
    const std::wstring_view name = found.cFileName;
    constexpr DWORD unlisted = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    return name != L"." && name != L".." && (found.dwFileAttributes & unlisted) == 0;
}

}  // namespace

std::expected<std::vector<std::string>, std::error_code> DirectoryListing::list(
    const std::string& folder, const Keep& keep) {
    std::wstring pattern = Utf16::fromUtf8(folder);
    if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/') {
        pattern.push_back(L'\\');
    }
    pattern.push_back(L'*');
    WIN32_FIND_DATAW found{};
    HANDLE first = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                    nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (first == INVALID_HANDLE_VALUE) {
        if (GetLastError() == ERROR_FILE_NOT_FOUND) {
            return std::vector<std::string>();  // nothing at all, not even "."
        }
        return std::unexpected(lastError());
    }
    const std::unique_ptr<void, FindCloser> search(first);
    std::vector<std::string> names;
    do {
        if (isListed(found)) {
            std::string name = Utf16::toUtf8(found.cFileName);
            if (keep(kindOf(found), name, [] { return false; })) {
                names.push_back(std::move(name));
            }
        }
    } while (FindNextFileW(search.get(), &found));
    if (GetLastError() != ERROR_NO_MORE_FILES) {
        return std::unexpected(lastError());
    }
    sortForDisplay(names);
    return names;
}

}  // namespace platform
