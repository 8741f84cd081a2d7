/*
 * Keeps each open handle with a single owner: a move leaves noHandle behind, which close() skips.
 */
#include "store/RecordFile.h"

#include <utility>

namespace store {

RecordFile::RecordFile(RecordFile&& other) noexcept
    : m_handle(std::exchange(other.m_handle, noHandle)) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
    // Without this test a self-move would close the handle.
    if (this != &other) {
        close();
        m_handle = std::exchange(other.m_handle, noHandle);
    }
    return *this;
}

RecordFile::~RecordFile() { close(); }

}  // namespace store
