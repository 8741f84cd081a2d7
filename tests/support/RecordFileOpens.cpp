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
// __real_. The names are the function's mangled one, so that the calls keep their C++ form;
// 32-bit Windows puts an underscore before every name.
// NOLINTBEGIN(bugprone-reserved-identifier, readability-identifier-naming)
#ifdef _WIN32
#define VORNIC_OPEN_SYMBOL(prefix) \
    "_" prefix "_ZN5store10RecordFile4openERKNSt10filesystem7__cxx114pathENS0_7PurposeE"
#else
#define VORNIC_OPEN_SYMBOL(prefix) \
    prefix "_ZN5store10RecordFile4openERKNSt10filesystem7__cxx114pathENS0_7PurposeE"
#endif
store::Result<store::RecordFile> realOpen(
    const std::filesystem::path& path,
    store::RecordFile::Purpose purpose) __asm__(VORNIC_OPEN_SYMBOL("__real_"));
store::Result<store::RecordFile> countedOpen(
    const std::filesystem::path& path,
    store::RecordFile::Purpose purpose) __asm__(VORNIC_OPEN_SYMBOL("__wrap_"));
#undef VORNIC_OPEN_SYMBOL
// NOLINTEND(bugprone-reserved-identifier, readability-identifier-naming)

store::Result<store::RecordFile> countedOpen(const std::filesystem::path& path,
                                             store::RecordFile::Purpose purpose) {
    ++support::opens;
    return realOpen(path, purpose);
}
