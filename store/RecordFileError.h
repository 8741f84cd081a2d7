#pragma once

#include <expected>
#include <string>
#include <system_error>
#include <vector>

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
        Untrusted,        // another user decides what the file holds, so it may not say what runs
    };

    // What stood in the way, where the platform's answer tells, so that a message can name
    // the real cause rather than guess it from the kind.
    enum class Reason {
        Unknown,
        FolderMissing,     // the folder the file is looked for in no longer exists
        FileMissing,       // the file is not there, and the operation does not make it
        NoPermission,      // the file or its folder may not be written, or the medium is read-only
        NotAFile,          // a folder, device or pipe has the file's name
        OwnedByOther,      // the file belongs to another user
        LinkOwnedByOther,  // a link that belongs to another user has the file's name
        OpenToOthers,      // other users may write the file, or its folder and so replace it
        HardLinked,        // the file has another name too, and other users may write its folder
    };

    explicit RecordFileError(Kind kind, std::error_code cause = {},
                             Reason reason = Reason::Unknown);
    // A file that is not trusted; owner is the account that owns it, or the link in its place.
    static RecordFileError untrusted(Reason reason, std::string owner);

    Kind kind() const { return m_kind; }
    // The operating system's reason, where there was one.
    std::error_code cause() const { return m_cause; }
    Reason reason() const { return m_reason; }
    // Who owns a file that is not trusted; empty for every other failure.
    const std::string& owner() const { return m_owner; }

    // The records that the failed operation changed and could not put back, in record order.
    // None means the file holds what it held before the operation.
    const std::vector<int>& unrestoredRecords() const { return m_unrestoredRecords; }
    void addUnrestoredRecord(int record);

private:
    // In this order the members leave no tail padding, which libc++ 16's std::expected
    // would otherwise overwrite with its own flag.
    Kind m_kind;
    Reason m_reason;
    std::error_code m_cause;
    std::string m_owner;
    std::vector<int> m_unrestoredRecords;
};

template <typename T>
using Result = std::expected<T, RecordFileError>;

}  // namespace store
