#include "tests/support/FailingDisk.h"

#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <optional>

namespace support {

namespace {

struct Budget {
    int writes = 0;
    int flushes = 0;
};

std::optional<Budget> budget;

// Takes one from what is left; false once nothing is.
bool spend(int Budget::*left) {
    if (!budget) {
        return true;
    }
    if (*budget.*left == 0) {
        errno = EIO;
        return false;
    }
    --(*budget.*left);
    return true;
}

}  // namespace

FailingDisk::FailingDisk(int writesThatWork, int flushesThatWork) {
    budget = Budget{.writes = writesThatWork, .flushes = flushesThatWork};
}

FailingDisk::~FailingDisk() { budget.reset(); }

}  // namespace support

// The linker's --wrap option sends the calls here and names the C library's own __real_.
// NOLINTBEGIN(bugprone-reserved-identifier, readability-identifier-naming)
extern "C" {

ssize_t __real_pwrite(int descriptor, const void* bytes, std::size_t count, off_t offset);
int __real_fsync(int descriptor);

ssize_t __wrap_pwrite(int descriptor, const void* bytes, std::size_t count, off_t offset) {
    return support::spend(&support::Budget::writes)
               ? __real_pwrite(descriptor, bytes, count, offset)
               : -1;
}

int __wrap_fsync(int descriptor) {
    return support::spend(&support::Budget::flushes) ? __real_fsync(descriptor) : -1;
}

}  // extern "C"
// NOLINTEND(bugprone-reserved-identifier, readability-identifier-naming)
