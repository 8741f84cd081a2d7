#include "store/RecordFileError.h"

namespace store {

RecordFileError::RecordFileError(Kind kind, std::error_code cause) : m_kind(kind), m_cause(cause) {}

}  // namespace store
