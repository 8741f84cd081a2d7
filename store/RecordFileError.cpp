/*
 * Builds the store's errors and collects the records that a failed operation could not put back.
 */
#include "store/RecordFileError.h"

#include <algorithm>
#include <utility>

namespace store {

RecordFileError::RecordFileError(Kind kind, std::error_code cause, Reason reason)
    : m_kind(kind), m_reason(reason), m_cause(cause) {}

RecordFileError RecordFileError::untrusted(Reason reason, std::string owner) {
    RecordFileError error(Kind::Untrusted, {}, reason);
    error.m_owner = std::move(owner);
    return error;
}

void RecordFileError::addUnrestoredRecord(int record) {
    // Keeps the list sorted and free of duplicates: adding 5 to {3, 8} gives {3, 5, 8}, and adding
    // 3 again changes nothing.
    const auto at = std::ranges::lower_bound(m_unrestoredRecords, record);
    if (at == m_unrestoredRecords.end() || *at != record) {
        m_unrestoredRecords.insert(at, record);
    }
}

}  // namespace store
