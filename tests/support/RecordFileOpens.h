#pragma once

namespace support {

// Counts how often the store opens the record file, for the tests that prove an action reads
// it once. Only programs linked through vornic_count_record_file_opens (tests/CMakeLists.txt)
// have one: the store's calls of RecordFile::open come here first.
class RecordFileOpens {
public:
    RecordFileOpens();
    // The opens since the object was made.
    int count() const;

private:
    int m_start;
};

}  // namespace support
