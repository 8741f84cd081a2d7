#include "tests/support/RecordFileOpens.h"

#include <filesystem>

#include "store/RecordFile.h"

namespace support {

namespace {

int opens = 0;

}  // namespace

RecordFileOpens::RecordFileOpens() : m_start(opens) {}

int RecordFileOpens::count() const { return opens - m_start; }

}  // namespace support

// The linker's --wrap option sends the store's calls here and names its own function
// __real_. The names are the function's mangled one, so that the calls keep their C++ form.
// NOLINTBEGIN(bugprone-reserved-identifier, readability-identifier-naming)
store::Result<store::RecordFile>
realOpen(const std::filesystem::path& path, store::RecordFile::Purpose purpose) __asm__(
    "__real__ZN5store10RecordFile4openERKNSt10filesystem7__cxx114pathENS0_7PurposeE");
store::Result<store::RecordFile>
countedOpen(const std::filesystem::path& path, store::RecordFile::Purpose purpose) __asm__(
    "__wrap__ZN5store10RecordFile4openERKNSt10filesystem7__cxx114pathENS0_7PurposeE");
// NOLINTEND(bugprone-reserved-identifier, readability-identifier-naming)

store::Result<store::RecordFile> countedOpen(const std::filesystem::path& path,
                                             store::RecordFile::Purpose purpose) {
    ++support::opens;
    return realOpen(path, purpose);
}
