#include "store/SlotStore.h"

#include <array>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/PathText.h"
#include "store/AnsiCodePage.h"
#include "store/RecordFile.h"
#include "store/SlotNumber.h"

namespace store {

namespace {

RecordFileError error(RecordFileError::Kind kind) { return RecordFileError(kind); }

// std::expected's and_then, which this standard library does not have yet: hands the value
// on to next, or passes the error straight through.
template <typename T, typename Next>
auto andThen(Result<T> result, Next&& next) {
    const auto proceed = [&] {
        if constexpr (std::is_void_v<T>) {
            return std::invoke(std::forward<Next>(next));
        } else {
            return std::invoke(std::forward<Next>(next), *result);
        }
    };
    if (!result) {
        return decltype(proceed())(std::unexpected(std::move(result).error()));
    }
    return proceed();
}

// Reads exactly buffer.size() bytes; a field that the end of the file cuts short is an error,
// so nothing half-read is ever shown or launched.
Result<void> readExactly(const RecordFile& file, std::uint64_t offset, std::span<char> buffer) {
    return andThen(file.readAt(offset, buffer), [&](std::size_t got) -> Result<void> {
        if (got != buffer.size()) {
            return std::unexpected(error(RecordFileError::Kind::ReadWrite));
        }
        return {};
    });
}

Result<std::string> readLengthPrefixed(const RecordFile& file, std::uint64_t offset) {
    std::array<char, SlotStore::lengthSize> prefix{};
    return andThen(readExactly(file, offset, prefix), [&]() -> Result<std::string> {
        const std::size_t length =
            static_cast<unsigned char>(prefix[0]) + 256u * static_cast<unsigned char>(prefix[1]);
        // A cleared field reads as length 0x2020 and must fail here: clearing relies on it.
        if (length > SlotStore::maxTextBytes) {
            return std::unexpected(error(RecordFileError::Kind::BadRecordLength));
        }
        std::string bytes(length, '\0');
        return andThen(readExactly(file, offset + SlotStore::lengthSize, bytes),
                       [&]() -> Result<std::string> { return AnsiCodePage::toUtf8(bytes); });
    });
}

// What a field write replaced, so that it can be put back.
struct Replaced {
    std::uint64_t offset = 0;
    std::string bytes;  // fewer than the field's where the file ended inside it
    std::uint64_t fileSize = 0;
};

// Each step is tried even when one before it failed, so that as much as possible comes back;
// the first failure is the one reported.
Result<void> restore(RecordFile& file, const Replaced& replaced) {
    const auto rewritten = file.writeAt(replaced.offset, replaced.bytes);
    const auto resized = file.resize(replaced.fileSize);
    const auto flushed = file.flush();
    return !rewritten ? rewritten : !resized ? resized : flushed;
}

// Writes a field at the start of a record and leaves the rest of the record, and every
// other record, as it was. A write that fails is taken back as far as it can be, so the
// file keeps its old bytes and its old size.
Result<Replaced> replaceField(const std::filesystem::path& fileName, int record,
                              std::string_view field) {
    return andThen(RecordFile::open(fileName, RecordFile::Purpose::Write), [&](RecordFile& file) {
        return andThen(file.size(), [&](std::uint64_t size) {
            Replaced replaced{.offset = SlotStore::recordOffset(record),
                              .bytes = std::string(field.size(), '\0'),
                              .fileSize = size};
            return andThen(file.readAt(replaced.offset, replaced.bytes),
                           [&](std::size_t kept) -> Result<Replaced> {
                               replaced.bytes.resize(kept);
                               const auto written = andThen(file.writeAt(replaced.offset, field),
                                                            [&] { return file.flush(); });
                               if (!written) {
                                   // Best effort: the write's own failure is what the caller needs
                                   // to hear.
                                   (void)restore(file, replaced);
                                   return std::unexpected(written.error());
                               }
                               return std::move(replaced);
                           });
        });
    });
}

// Undoes a field write that succeeded, in an access of its own.
Result<void> putBack(const std::filesystem::path& fileName, const Replaced& replaced) {
    return andThen(RecordFile::open(fileName, RecordFile::Purpose::Write),
                   [&](RecordFile& file) { return restore(file, replaced); });
}

}  // namespace

SlotStore::SlotStore(std::filesystem::path fileName) : m_fileName(std::move(fileName)) {}

std::filesystem::path SlotStore::defaultPath() {
    return platform::PathText::fromUtf8(defaultFileName);
}

Result<std::string> SlotStore::readText(int record, ReadFor purpose) const {
    const std::uint64_t offset = recordOffset(record);
    const auto access =
        purpose == ReadFor::Running ? RecordFile::Purpose::Run : RecordFile::Purpose::Show;
    return andThen(RecordFile::open(m_fileName, access), [&](const RecordFile& file) {
        return andThen(file.size(), [&](std::uint64_t size) -> Result<std::string> {
            if (offset >= size) {
                return std::string();
            }
            return readLengthPrefixed(file, offset);
        });
    });
}

Result<void> SlotStore::writeText(int record, std::string_view text) const {
    return andThen(AnsiCodePage::fromUtf8(text), [&](const std::string& bytes) -> Result<void> {
        if (bytes.size() > maxTextBytes) {
            return std::unexpected(error(RecordFileError::Kind::BadRecordLength));
        }
        std::string field;
        field.reserve(lengthSize + bytes.size());
        field.push_back(static_cast<char>(bytes.size() & 0xFFu));
        field.push_back(static_cast<char>(bytes.size() >> 8));
        field.append(bytes);
        return writeField(record, field);
    });
}

Result<std::string> SlotStore::readFixed20(int record) const {
    return andThen(
        RecordFile::open(m_fileName, RecordFile::Purpose::Show), [&](const RecordFile& file) {
            std::string bytes(clearedSize, '\0');
            return andThen(readExactly(file, recordOffset(record), bytes),
                           [&]() -> Result<std::string> { return AnsiCodePage::toUtf8(bytes); });
        });
}

Result<void> SlotStore::writeField(int record, std::string_view field) const {
    return andThen(replaceField(m_fileName, record, field),
                   [](const Replaced&) -> Result<void> { return {}; });
}

Result<std::string> SlotStore::loadName(SlotNumber slot) const {
    return readText(slot.nameRecord());
}

Result<std::string> SlotStore::readPath(SlotNumber slot) const {
    return readText(slot.pathRecord(), ReadFor::Running);
}

Result<std::string> SlotStore::showPath(SlotNumber slot) const {
    return readText(slot.pathRecord(), ReadFor::Showing);
}

Result<void> SlotStore::checkTrust() const {
    return andThen(RecordFile::open(m_fileName, RecordFile::Purpose::Run),
                   [](const RecordFile&) -> Result<void> { return {}; });
}

Result<void> SlotStore::writePath(SlotNumber slot, std::string_view path) const {
    return writeText(slot.pathRecord(), path);
}

Result<void> SlotStore::writeName(SlotNumber slot, std::string_view name) const {
    return writeText(slot.nameRecord(), name);
}

// All or nothing: when a later step fails, the steps before it are taken back, so that a
// clear that reports failure leaves the file byte for byte as it was. Putting back is best
// effort, like the undo inside a single write; the failed step is what the caller hears.
Result<std::string> SlotStore::clearSlot(SlotNumber slot) const {
    const std::string cleared(clearedSize, blank);
    return andThen(replaceField(m_fileName, slot.nameRecord(), cleared), [&](const Replaced& name) {
        auto text = andThen(replaceField(m_fileName, slot.pathRecord(), cleared),
                            [&](const Replaced& path) {
                                auto read = readFixed20(slot.nameRecord());
                                if (!read) {
                                    (void)putBack(m_fileName, path);
                                }
                                return read;
                            });
        if (!text) {
            (void)putBack(m_fileName, name);
        }
        return text;
    });
}

}  // namespace store
