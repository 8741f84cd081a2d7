#include "store/SlotStore.h"

#include <array>
#include <initializer_list>
#include <utility>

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

// The text bytes of a length-prefixed field, as they are stored.
Result<std::string> readLengthPrefixed(const RecordFile& file, std::uint64_t offset) {
    std::array<char, SlotStore::lengthSize> prefix{};
    if (const auto read = readExactly(file, offset, prefix); !read) {
        return std::unexpected(read.error());
    }
    const std::size_t length =
        static_cast<unsigned char>(prefix[0]) + 256u * static_cast<unsigned char>(prefix[1]);
    // A cleared field reads as length 0x2020 and must fail here: clearing relies on it.
    if (length > SlotStore::maxTextBytes) {
        return failure(Kind::BadRecordLength);
    }
    std::string bytes(length, '\0');
    if (const auto read = readExactly(file, offset + SlotStore::lengthSize, bytes); !read) {
        return std::unexpected(read.error());
    }
    return bytes;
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
    return readLengthPrefixed(file, offset);
}

Result<std::string> SlotStore::readText(int record, ReadFor purpose) const {
    const auto bytes = readField(record, purpose);
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    return AnsiCodePage::toUtf8(*bytes);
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
    if (const auto replaced = replaceField(m_fileName, record, field); !replaced) {
        return std::unexpected(replaced.error());
    }
    return {};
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
        const auto bytes = readField(*file, *size, slot.nameRecord());
        if (bytes) {
            name = AnsiCodePage::toUtf8(*bytes);
        } else {
            name = std::unexpected(bytes.error());
        }
    }
    return names;
}

Result<std::vector<PathReading>> SlotStore::readPathReadings(SlotNumber slot,
                                                             ReadFor purpose) const {
    const auto bytes = readField(slot.pathRecord(), purpose);
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    return AnsiCodePage::pathReadings(*bytes);
}

Result<std::string> SlotStore::readPath(SlotNumber slot) const {
    const auto readings = readPathReadings(slot, ReadFor::Running);
    if (!readings) {
        return std::unexpected(readings.error());
    }
    return readings->front().text;
}

Result<std::string> SlotStore::showPath(SlotNumber slot) const {
    const auto readings = readPathReadings(slot, ReadFor::Showing);
    if (!readings) {
        return std::unexpected(readings.error());
    }
    return readings->front().shown;
}

Result<void> SlotStore::checkTrust() const {
    if (const auto file = RecordFile::open(m_fileName, RecordFile::Purpose::Run); !file) {
        return std::unexpected(file.error());
    }
    return {};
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

}  // namespace store
