#include "store/SlotStore.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/PathText.h"
#include "store/AnsiCodePage.h"
#include "store/RecordFile.h"
#include "store/SlotNumber.h"

namespace store {

namespace {

using Kind = RecordFileError::Kind;

std::unexpected<RecordFileError> failure(Kind kind) {
    return std::unexpected(RecordFileError(kind));
}

// Whether a step succeeded, for a caller that needs nothing that it made.
template <typename T>
Result<void> outcomeOf(const Result<T>& result) {
    if (!result) {
        return std::unexpected(result.error());
    }
    return {};
}

// What a step made, turned by convert, or the step's error as it is.
template <typename T, typename Convert>
auto converted(const Result<T>& result, Convert convert) -> Result<decltype(convert(*result))> {
    if (!result) {
        return std::unexpected(result.error());
    }
    return convert(*result);
}

// Reads exactly buffer.size() bytes; a field that the end of the file cuts short is an error,
// so nothing half-read is ever shown or launched.
Result<void> readExactly(const RecordFile& file, std::uint64_t offset, std::span<char> buffer) {
    const auto got = file.readAt(offset, buffer);
    if (!got) {
        return std::unexpected(got.error());
    }
    if (*got != buffer.size()) {
        return failure(Kind::ReadWrite);
    }
    return {};
}

// The text bytes of a length-prefixed field, as they are stored, read with the rest of its
// record as far as the file of that size holds it, in one read.
Result<std::string> readLengthPrefixed(const RecordFile& file, std::uint64_t offset,
                                       std::uint64_t fileSize) {
    std::array<char, SlotStore::recordSize> record{};
    const auto got = file.readAt(
        offset, std::span(record).first(static_cast<std::size_t>(
                    std::min<std::uint64_t>(SlotStore::recordSize, fileSize - offset))));
    if (!got) {
        return std::unexpected(got.error());
    }
    if (*got < SlotStore::lengthSize) {
        return failure(Kind::ReadWrite);
    }
    const std::size_t length =
        static_cast<unsigned char>(record[0]) + 256u * static_cast<unsigned char>(record[1]);
    // A cleared field reads as length 0x2020 and must fail here: clearing relies on it.
    if (length > SlotStore::maxTextBytes) {
        return failure(Kind::BadRecordLength);
    }
    if (*got < SlotStore::lengthSize + length) {
        return failure(Kind::ReadWrite);
    }
    return std::string(record.data() + SlotStore::lengthSize, length);
}

// What a field write replaced, so that it can be put back.
struct Replaced {
    int record = 0;
    std::uint64_t offset = 0;
    std::string bytes;  // fewer than the field's where the file ended inside it
    std::uint64_t fileSize = 0;
};

// Whether the file still holds what the write replaced: a write that failed before it changed
// anything needs nothing put back, even where the same fault would fail a rewrite.
bool holdsWhatWasReplaced(const RecordFile& file, const Replaced& replaced) {
    const auto size = file.size();
    if (!size || *size != replaced.fileSize) {
        return false;
    }
    std::string bytes(replaced.bytes.size(), '\0');
    return readExactly(file, replaced.offset, bytes) && bytes == replaced.bytes;
}

// Puts back what a write replaced, and tells whether the file then holds it again and that
// has reached the disk. Each step is tried even when one before it failed, so that as much as
// possible comes back; what came back is read, not guessed from the steps' results.
bool putBackInto(RecordFile& file, const Replaced& replaced) {
    if (holdsWhatWasReplaced(file, replaced)) {
        return true;
    }
    (void)file.writeAt(replaced.offset, replaced.bytes);
    (void)file.resize(replaced.fileSize);
    return file.flush() && holdsWhatWasReplaced(file, replaced);
}

Result<void> writeAndFlush(RecordFile& file, std::uint64_t offset, std::string_view field) {
    if (const auto written = file.writeAt(offset, field); !written) {
        return written;
    }
    return file.flush();
}

// Writes a field at the start of a record and leaves the rest of the record, and every
// other record, as it was. A write that fails is taken back, so the file keeps its old bytes
// and its old size; where that fails too, the failure names the record.
Result<Replaced> replaceField(const std::filesystem::path& fileName, int record,
                              std::string_view field) {
    auto file = RecordFile::open(fileName, RecordFile::Purpose::Write);
    if (!file) {
        return std::unexpected(file.error());
    }
    const auto size = file->size();
    if (!size) {
        return std::unexpected(size.error());
    }
    Replaced replaced{.record = record,
                      .offset = SlotStore::recordOffset(record),
                      .bytes = std::string(field.size(), '\0'),
                      .fileSize = *size};
    const auto kept = file->readAt(replaced.offset, replaced.bytes);
    if (!kept) {
        return std::unexpected(kept.error());
    }
    replaced.bytes.resize(*kept);
    if (const auto written = writeAndFlush(*file, replaced.offset, field); !written) {
        RecordFileError error = written.error();
        if (!putBackInto(*file, replaced)) {
            error.addUnrestoredRecord(record);
        }
        return std::unexpected(std::move(error));
    }
    return replaced;
}

// Undoes a field write that succeeded, in an access of its own.
bool putBack(const std::filesystem::path& fileName, const Replaced& replaced) {
    auto file = RecordFile::open(fileName, RecordFile::Purpose::Write);
    return file && putBackInto(*file, replaced);
}

// Puts back the writes of a failed clear, the latest first; the failed step is what the
// caller hears, along with every record that could not be put back.
std::unexpected<RecordFileError> takeBack(const std::filesystem::path& fileName,
                                          RecordFileError error,
                                          std::initializer_list<Replaced> writes) {
    for (const Replaced& write : writes) {
        if (!putBack(fileName, write)) {
            error.addUnrestoredRecord(write.record);
        }
    }
    return std::unexpected(std::move(error));
}

// Whether nothing has the file's name in a folder that is there; a folder that is gone is for
// the open to report.
bool isMissing(const std::filesystem::path& fileName) {
    namespace fs = std::filesystem;
    std::error_code unknown;
    const fs::path folder = fileName.has_parent_path() ? fileName.parent_path() : ".";
    return fs::symlink_status(fileName, unknown).type() == fs::file_type::not_found &&
           fs::is_directory(folder, unknown);
}

// A whole record as it stands, with zero bytes for whatever lies past the end of the file,
// which is how such bytes read once the file grows over them.
Result<std::string> readRecord(const RecordFile& file, int record) {
    std::string bytes(SlotStore::recordSize, '\0');
    const auto got = file.readAt(SlotStore::recordOffset(record), bytes);
    if (!got) {
        return std::unexpected(got.error());
    }
    return bytes;
}

// What writing a whole record replaces: the bytes that the file holds there.
Result<Replaced> replacedBy(const RecordFile& file, int record, std::uint64_t fileSize) {
    Replaced replaced{.record = record,
                      .offset = SlotStore::recordOffset(record),
                      .bytes = std::string(SlotStore::recordSize, '\0'),
                      .fileSize = fileSize};
    const auto kept = file.readAt(replaced.offset, replaced.bytes);
    if (!kept) {
        return std::unexpected(kept.error());
    }
    replaced.bytes.resize(*kept);
    return replaced;
}

// Zero bytes past the end of the file read as zero without being written, so a record that
// ends in them grows the file only as far as its other bytes reach.
std::string_view withoutZerosPast(std::string_view bytes, std::uint64_t offset,
                                  std::uint64_t fileSize) {
    const std::size_t inFile =
        fileSize > offset
            ? static_cast<std::size_t>(std::min<std::uint64_t>(fileSize - offset, bytes.size()))
            : 0;
    const std::size_t lastByte = bytes.find_last_not_of('\0');
    const std::size_t needed = lastByte == std::string_view::npos ? 0 : lastByte + 1;
    return bytes.substr(0, std::max(inFile, needed));
}

// Writes whole records in one step with one flush. A step that fails is taken back record by
// record, so the file keeps its old bytes and its old size; the failure names each record
// that could not be put back.
Result<void> replaceRecords(RecordFile& file,
                            const std::vector<std::pair<int, std::string>>& records) {
    const auto size = file.size();
    if (!size) {
        return std::unexpected(size.error());
    }
    std::vector<Replaced> replaced;
    for (const auto& [record, bytes] : records) {
        auto old = replacedBy(file, record, *size);
        if (!old) {
            return std::unexpected(old.error());
        }
        replaced.push_back(std::move(*old));
    }
    Result<void> written;
    for (const auto& [record, bytes] : records) {
        const std::uint64_t offset = SlotStore::recordOffset(record);
        written = file.writeAt(offset, withoutZerosPast(bytes, offset, *size));
        if (!written) {
            break;
        }
    }
    if (written) {
        written = file.flush();
    }
    if (written) {
        return {};
    }
    RecordFileError error = written.error();
    for (const Replaced& old : replaced) {
        if (!putBackInto(file, old)) {
            error.addUnrestoredRecord(old.record);
        }
    }
    return std::unexpected(std::move(error));
}

}  // namespace

SlotStore::SlotStore(std::filesystem::path fileName) : m_fileName(std::move(fileName)) {}

std::filesystem::path SlotStore::defaultPath() {
    return platform::PathText::fromUtf8(defaultFileName);
}

Result<std::string> SlotStore::readField(int record, ReadFor purpose) const {
    const auto access =
        purpose == ReadFor::Running ? RecordFile::Purpose::Run : RecordFile::Purpose::Show;
    const auto file = RecordFile::open(m_fileName, access);
    if (!file) {
        return std::unexpected(file.error());
    }
    const auto size = file->size();
    if (!size) {
        return std::unexpected(size.error());
    }
    return readField(*file, *size, record);
}

Result<std::string> SlotStore::readField(const RecordFile& file, std::uint64_t size, int record) {
    const std::uint64_t offset = recordOffset(record);
    if (offset >= size) {
        return std::string();
    }
    return readLengthPrefixed(file, offset, size);
}

Result<std::string> SlotStore::readText(int record, ReadFor purpose) const {
    return converted(readField(record, purpose), &AnsiCodePage::toUtf8);
}

Result<void> SlotStore::writeText(int record, std::string_view text) const {
    const auto bytes = AnsiCodePage::fromUtf8(text);
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    if (bytes->size() > maxTextBytes) {
        return failure(Kind::BadRecordLength);
    }
    std::string field;
    field.reserve(lengthSize + bytes->size());
    field.push_back(static_cast<char>(bytes->size() & 0xFFu));
    field.push_back(static_cast<char>(bytes->size() >> 8));
    field.append(*bytes);
    return writeField(record, field);
}

Result<std::string> SlotStore::readFixed20(int record) const {
    const auto file = RecordFile::open(m_fileName, RecordFile::Purpose::Show);
    if (!file) {
        return std::unexpected(file.error());
    }
    std::string bytes(clearedSize, '\0');
    if (const auto read = readExactly(*file, recordOffset(record), bytes); !read) {
        return std::unexpected(read.error());
    }
    return AnsiCodePage::toUtf8(bytes);
}

Result<void> SlotStore::writeField(int record, std::string_view field) const {
    return outcomeOf(replaceField(m_fileName, record, field));
}

Result<std::string> SlotStore::loadName(SlotNumber slot) const {
    return readText(slot.nameRecord());
}

std::array<Result<std::string>, SlotNumber::count> SlotStore::loadNames() const {
    const auto file = RecordFile::open(m_fileName, RecordFile::Purpose::Show);
    const auto size = file ? file->size() : Result<std::uint64_t>(std::unexpected(file.error()));
    std::array<Result<std::string>, SlotNumber::count> names;
    for (const SlotNumber slot : SlotNumber::all()) {
        auto& name = names.at(static_cast<std::size_t>(slot.index()));
        if (!size) {
            name = std::unexpected(size.error());
            continue;
        }
        name = converted(readField(*file, *size, slot.nameRecord()), &AnsiCodePage::toUtf8);
    }
    return names;
}

Result<std::vector<PathReading>> SlotStore::readPathReadings(SlotNumber slot,
                                                             ReadFor purpose) const {
    return converted(readField(slot.pathRecord(), purpose), &AnsiCodePage::pathReadings);
}

Result<void> SlotStore::makeFile() const {
    return outcomeOf(RecordFile::open(m_fileName, RecordFile::Purpose::Start));
}

Result<void> SlotStore::checkTrust() const {
    return outcomeOf(RecordFile::open(m_fileName, RecordFile::Purpose::Run));
}

Result<void> SlotStore::writePath(SlotNumber slot, std::string_view path) const {
    return writeText(slot.pathRecord(), path);
}

Result<void> SlotStore::writeName(SlotNumber slot, std::string_view name) const {
    return writeText(slot.nameRecord(), name);
}

// All or nothing: when a later step fails, the steps before it are taken back, so that a
// clear that reports failure leaves the file byte for byte as it was, or names the records
// that could not be put back.
Result<std::string> SlotStore::clearSlot(SlotNumber slot) const {
    const std::string cleared(clearedSize, blank);
    const auto name = replaceField(m_fileName, slot.nameRecord(), cleared);
    if (!name) {
        return std::unexpected(name.error());
    }
    const auto path = replaceField(m_fileName, slot.pathRecord(), cleared);
    if (!path) {
        return takeBack(m_fileName, path.error(), {*name});
    }
    auto text = readFixed20(slot.nameRecord());
    if (!text) {
        return takeBack(m_fileName, text.error(), {*path, *name});
    }
    return text;
}

// Each pair of records changes places; a pair that already reads the same, such as two slots
// never written, is left alone, so that nothing grows the file for no change. The file is
// looked for first, since opening it would make it.
Result<void> SlotStore::swapSlots(SlotNumber first, SlotNumber second) const {
    if (isMissing(m_fileName)) {
        return std::unexpected(RecordFileError(
            Kind::CannotOpen, std::make_error_code(std::errc::no_such_file_or_directory),
            RecordFileError::Reason::FileMissing));
    }
    auto file = RecordFile::open(m_fileName, RecordFile::Purpose::Write);
    if (!file) {
        return std::unexpected(file.error());
    }
    std::vector<std::pair<int, std::string>> records;
    for (const auto& [one, other] : {std::pair(first.nameRecord(), second.nameRecord()),
                                     std::pair(first.pathRecord(), second.pathRecord())}) {
        auto oneBytes = readRecord(*file, one);
        auto otherBytes = readRecord(*file, other);
        if (!oneBytes || !otherBytes) {
            return std::unexpected(oneBytes ? otherBytes.error() : oneBytes.error());
        }
        if (*oneBytes != *otherBytes) {
            records.emplace_back(one, std::move(*otherBytes));
            records.emplace_back(other, std::move(*oneBytes));
        }
    }
    if (records.empty()) {
        return {};
    }
    return replaceRecords(*file, records);
}

}  // namespace store
