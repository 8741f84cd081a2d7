#pragma once

#include <expected>
#include <system_error>

namespace store {

// Why an access to the record file failed. The store never reports to the user;
// each caller decides what a failure means for it.
class RecordFileError {
public:
    enum class Kind {
        CannotOpen,       // the file cannot be created or opened
        BadRecordLength,  // a stored length above the limit, or a text too long to store
        ReadWrite,        // a read or write failed, or a field is cut short by the end of the file
        Unrepresentable,  // the text holds a character the file's code page cannot store
    };

    explicit RecordFileError(Kind kind, std::error_code cause = {});

    Kind kind() const { return m_kind; }
    // The operating system's reason, where there was one.
    std::error_code cause() const { return m_cause; }

private:
    Kind m_kind;
    std::error_code m_cause;
};

template <typename T>
using Result = std::expected<T, RecordFileError>;

}  // namespace store
