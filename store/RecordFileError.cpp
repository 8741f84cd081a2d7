#include "store/RecordFileError.h"

namespace store {

RecordFileError::RecordFileError(Kind kind, std::error_code cause, Reason reason)
    : m_kind(kind), m_reason(reason), m_cause(cause) {}

}  // namespace store
