#pragma once

namespace support {

// A disk that starts failing part way through an operation and goes on failing, for the tests
// of what a failed write leaves behind and of what its message says. While the object lives,
// the given numbers of writes and flushes work and every one after them fails with EIO.
//
// Only programs linked through vornic_use_failing_disk (tests/CMakeLists.txt) have one: their
// calls of pwrite and fsync come here first.
class FailingDisk {
public:
    FailingDisk(int writesThatWork, int flushesThatWork);
    ~FailingDisk();
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;
};

}  // namespace support
