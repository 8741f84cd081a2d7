#include "store/SlotStore.h"

#include <array>
#include <utility>

#include "store/AnsiCodePage.h"
#include "store/RecordFile.h"
#include "store/SlotNumber.h"

namespace store {

namespace {

RecordFileError error(RecordFileError::Kind kind) { return RecordFileError(kind); }

// Reads exactly buffer.size() bytes; a field that the end of the file cuts short is an error,
// so nothing half-read is ever shown or launched.
Result<void> readExactly(const RecordFile& file, std::uint64_t offset, std::span<char> buffer) {
    const auto got = file.readAt(offset, buffer);
    if (!got) {
        return std::unexpected(got.error());
    }
    if (*got != buffer.size()) {
        return std::unexpected(error(RecordFileError::Kind::ReadWrite));
    }
    return {};
}

}  // namespace

SlotStore::SlotStore(std::filesystem::path fileName) : m_fileName(std::move(fileName)) {
    RecordFile::prepareProcess();
}

std::filesystem::path SlotStore::defaultPath() {
    return std::filesystem::path(std::u8string(defaultFileName.begin(), defaultFileName.end()));
}

Result<std::string> SlotStore::readText(int record) const {
    const auto file = RecordFile::open(m_fileName, RecordFile::Purpose::Read);
    if (!file) {
        return std::unexpected(file.error());
    }
    const auto size = file->size();
    if (!size) {
        return std::unexpected(size.error());
    }
    const std::uint64_t offset = recordOffset(record);
    if (offset >= *size) {
        return std::string();
    }
    std::array<char, lengthSize> prefix{};
    if (auto read = readExactly(*file, offset, prefix); !read) {
        return std::unexpected(read.error());
    }
    const std::size_t length =
        static_cast<unsigned char>(prefix[0]) + 256u * static_cast<unsigned char>(prefix[1]);
    // A cleared field reads as length 0x2020 and must fail here: clearing relies on it.
    if (length > maxTextBytes) {
        return std::unexpected(error(RecordFileError::Kind::BadRecordLength));
    }
    std::string bytes(length, '\0');
    if (auto read = readExactly(*file, offset + lengthSize, bytes); !read) {
        return std::unexpected(read.error());
    }
    return AnsiCodePage::toUtf8(bytes);
}

Result<void> SlotStore::writeText(int record, std::string_view text) const {
    const auto bytes = AnsiCodePage::fromUtf8(text);
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    if (bytes->size() > maxTextBytes) {
        return std::unexpected(error(RecordFileError::Kind::BadRecordLength));
    }
    std::string field;
    field.reserve(lengthSize + bytes->size());
    field.push_back(static_cast<char>(bytes->size() & 0xFFu));
    field.push_back(static_cast<char>(bytes->size() >> 8));
    field.append(*bytes);
    return writeField(record, field);
}

Result<void> SlotStore::writeCleared(int record) const {
    return writeField(record, std::string(clearedSize, blank));
}

Result<std::string> SlotStore::readFixed20(int record) const {
    const auto file = RecordFile::open(m_fileName, RecordFile::Purpose::Read);
    if (!file) {
        return std::unexpected(file.error());
    }
    std::string bytes(clearedSize, '\0');
    if (auto read = readExactly(*file, recordOffset(record), bytes); !read) {
        return std::unexpected(read.error());
    }
    return AnsiCodePage::toUtf8(bytes);
}

// Writes a field at the start of a record and leaves the rest of the record, and every
// other record, as it was. A write that fails is taken back as far as it can be, so the
// file keeps its old bytes and its old size.
Result<void> SlotStore::writeField(int record, std::string_view field) const {
    auto file = RecordFile::open(m_fileName, RecordFile::Purpose::Write);
    if (!file) {
        return std::unexpected(file.error());
    }
    const auto sizeBefore = file->size();
    if (!sizeBefore) {
        return std::unexpected(sizeBefore.error());
    }
    const std::uint64_t offset = recordOffset(record);
    std::string previous(field.size(), '\0');
    const auto kept = file->readAt(offset, previous);
    if (!kept) {
        return std::unexpected(kept.error());
    }
    previous.resize(*kept);

    auto written = file->writeAt(offset, field);
    if (written) {
        written = file->flush();
    }
    if (!written) {
        // Best effort: the write's own failure is what the caller needs to hear about.
        (void)file->writeAt(offset, previous);
        (void)file->resize(*sizeBefore);
        (void)file->flush();
        return written;
    }
    return {};
}

Result<std::string> SlotStore::loadName(SlotNumber slot) const {
    return readText(slot.nameRecord());
}

Result<std::string> SlotStore::readPath(SlotNumber slot) const {
    return readText(slot.pathRecord());
}

Result<void> SlotStore::writePath(SlotNumber slot, std::string_view path) const {
    return writeText(slot.pathRecord(), path);
}

Result<void> SlotStore::writeName(SlotNumber slot, std::string_view name) const {
    return writeText(slot.nameRecord(), name);
}

Result<std::string> SlotStore::clearSlot(SlotNumber slot) const {
    if (auto cleared = writeCleared(slot.nameRecord()); !cleared) {
        return std::unexpected(cleared.error());
    }
    if (auto cleared = writeCleared(slot.pathRecord()); !cleared) {
        return std::unexpected(cleared.error());
    }
    return readFixed20(slot.nameRecord());
}

}  // namespace store
