#include "store/RecordFileError.h"

#include <algorithm>

namespace store {

RecordFileError::RecordFileError(Kind kind, std::error_code cause, Reason reason)
    : m_kind(kind), m_reason(reason), m_cause(cause) {}

void RecordFileError::addUnrestoredRecord(int record) {
    const auto at = std::ranges::lower_bound(m_unrestoredRecords, record);
    if (at == m_unrestoredRecords.end() || *at != record) {
        m_unrestoredRecords.insert(at, record);
    }
}

}  // namespace store
