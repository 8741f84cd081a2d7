// Runs arbitrary record files and sequences of store operations against SlotStore and stops
// at the first broken invariant.
//
// Input: two bytes (low byte first) give the size S of the initial file, the next S bytes are
// its contents, and the rest is a row of operations, each an operation byte (its value modulo
// the number of operations picks one, in the order of Operation below) followed by arguments:
//   record operations   one byte, record 3 + byte % 16; writeText then a length byte and text
//   slot operations     one byte, slot 1 + byte % 8; writePath and writeName then as above,
//                       swapSlots a second slot byte
//   file size limit     two bytes: below 0x8000 the limit is the value % 2560, else none
//   another program     overwrites (two bytes of offset, a length byte, the bytes), cuts the
//                       file to a size (two bytes), or removes the file
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "store/RecordFile.h"
#include "store/RecordFileError.h"
#include "store/SlotNumber.h"
#include "store/SlotStore.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/StoredPath.h"

namespace {

namespace fs = std::filesystem;
using store::RecordFileError;
using store::Result;
using store::SlotNumber;
using store::SlotStore;
using support::RecordBytes;
using Kind = RecordFileError::Kind;

// The file's layout, stated here on its own so that the store's constants are checked too.
constexpr std::size_t maxTextBytes = 126;
constexpr std::size_t clearedSize = 20;
constexpr int firstRecord = 3;
constexpr int recordCount = 16;
constexpr std::uint64_t largestLimit = 2560;
constexpr std::size_t largestOffset = 2600;
// Every write ends in fsync, so a long row would only slow the search down.
constexpr int maxOperations = 48;

enum class Operation : std::uint8_t {
    ReadText,
    WriteText,
    ShowPath,  // in this place, with one argument byte, the committed seeds keep their sense
    ReadFixed20,
    LoadName,
    ReadPath,
    WritePath,
    WriteName,
    ClearSlot,
    LimitFileSize,
    OverwriteBytes,
    CutFile,
    RemoveFile,
    SwapSlots,
    Count,
};

[[noreturn]] void broken(const char* invariant) {
    std::fprintf(stderr, "broken invariant: %s\n", invariant);
    std::fflush(stderr);
    __builtin_trap();
}

void require(bool holds, const char* invariant) {
    if (!holds) {
        broken(invariant);
    }
}

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size)
        : m_bytes(reinterpret_cast<const char*>(data), size) {}

    [[nodiscard]] bool atEnd() const { return m_at >= m_bytes.size(); }
    std::uint8_t byte() { return atEnd() ? 0 : static_cast<std::uint8_t>(m_bytes[m_at++]); }
    std::uint16_t word() {
        const unsigned low = byte();
        return static_cast<std::uint16_t>(low | (unsigned{byte()} << 8));
    }
    std::string_view bytes(std::size_t count) {
        const std::string_view taken = m_bytes.substr(m_at, count);
        m_at += taken.size();
        return taken;
    }

private:
    std::string_view m_bytes;
    std::size_t m_at = 0;
};

// Lowers the process's file size limit for the lifetime of the object, so that libFuzzer's
// own files are never written under it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::optional<std::uint64_t> limit) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        if (limit) {
            rlimit lowered = m_saved;
            lowered.rlim_cur = std::min<rlim_t>(*limit, m_saved.rlim_max);
            setrlimit(RLIMIT_FSIZE, &lowered);
        }
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
};

fs::path scratch;

const fs::path& recordFile() {
    static const fs::path file = scratch / "C12323.txt";
    return file;
}

// Whole-file reads and writes in one call each: a byte-by-byte stream loop would be
// instrumented and make up most of the fuzzer's time.
std::optional<std::string> fileBytes() {
    std::FILE* in = std::fopen(recordFile().c_str(), "rb");
    if (in == nullptr) {
        return std::nullopt;
    }
    std::error_code failed;
    std::string bytes(fs::file_size(recordFile(), failed), '\0');
    require(!failed, "the fuzzer can see its record file's size");
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), in);
    require(got == bytes.size() && std::fgetc(in) == EOF, "the fuzzer can read its record file");
    std::fclose(in);
    return bytes;
}

void replaceFile(std::string_view bytes) {
    std::FILE* out = std::fopen(recordFile().c_str(), "wb");
    require(out != nullptr, "the fuzzer can write its record file");
    const std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), out);
    require(std::fclose(out) == 0 && written == bytes.size(),
            "the fuzzer can write its record file");
}

std::string overlaid(std::string file, int record, std::string_view field) {
    RecordBytes::put(file, record, field);
    return file;
}

struct ExpectedRead {
    std::optional<std::string> text;  // none: the read fails with failure
    Kind failure = Kind::ReadWrite;
};

ExpectedRead expectedText(const std::string& file, int record) {
    const std::size_t at = RecordBytes::offset(record);
    if (at >= file.size()) {
        return {std::string()};
    }
    if (file.size() < at + 2) {
        return {std::nullopt, Kind::ReadWrite};
    }
    const std::size_t length =
        static_cast<unsigned char>(file[at]) + 256u * static_cast<unsigned char>(file[at + 1]);
    if (length > maxTextBytes) {
        return {std::nullopt, Kind::BadRecordLength};
    }
    if (file.size() < at + 2 + length) {
        return {std::nullopt, Kind::ReadWrite};
    }
    return {file.substr(at + 2, length)};
}

ExpectedRead expectedFixed20(const std::string& file, int record) {
    const std::size_t at = RecordBytes::offset(record);
    if (file.size() < at + clearedSize) {
        return {std::nullopt, Kind::ReadWrite};
    }
    return {file.substr(at, clearedSize)};
}

// A text field reads as its bytes where they are UTF-8, and otherwise as one character for each
// byte, an ASCII byte as itself: nothing is lost or merged.
bool readsAsOneCharacterEach(std::string_view read, std::string_view bytes) {
    std::size_t at = 0;
    for (const char byte : bytes) {
        if (at >= read.size()) {
            return false;
        }
        const auto lead = static_cast<unsigned char>(read[at]);
        if (static_cast<unsigned char>(byte) < 0x80) {
            if (read[at] != byte) {
                return false;
            }
            ++at;
            continue;
        }
        if (lead < 0xC2 || lead > 0xEF) {
            return false;
        }
        at += lead < 0xE0 ? 2 : 3;
    }
    return at == read.size();
}

// Paths read as their bytes exactly, since they start from them; names as text.
void checkRead(const Result<std::string>& result, const ExpectedRead& expected, bool isPath) {
    if (expected.text) {
        require(result.has_value(), "a read of a whole field succeeds");
        if (isPath) {
            require(*result == *expected.text, "a path reads as the field's bytes");
        } else {
            require(*result == *expected.text || readsAsOneCharacterEach(*result, *expected.text),
                    "a text reads as the field's bytes or one character for each");
        }
    } else {
        require(!result.has_value(), "a read of a bad or cut field fails");
        require(result.error().kind() == expected.failure, "a failed read says why");
    }
}

bool fitsUnder(std::optional<std::uint64_t> limit, int record, std::size_t fieldSize) {
    return !limit || RecordBytes::offset(record) + fieldSize <= *limit;
}

// Checks one write of field into record: it fails for a text that is too long or for the
// file size limit, and only then; a failed write changes no byte, and a successful one only
// its own field's bytes.
void checkWrite(const Result<void>& result, const std::string& before, const std::string& after,
                int record, std::string_view field, std::optional<std::uint64_t> limit) {
    if (field.size() > 2 + maxTextBytes) {
        require(!result.has_value(), "a text over 126 bytes is refused");
        require(result.error().kind() == Kind::BadRecordLength, "a long text is a bad length");
        require(after == before, "a refused write changes no byte");
    } else if (!fitsUnder(limit, record, field.size())) {
        require(!result.has_value(), "a write past the file size limit fails");
        require(result.error().kind() == Kind::ReadWrite,
                "a write past the limit is a write error");
        require(after == before, "a failed write changes no byte");
        require(result.error().unrestoredRecords().empty(),
                "a write undone whole names no record as not put back");
    } else {
        require(result.has_value(), "a write within the limits succeeds");
        require(after == overlaid(before, record, field), "a write changes only its own field");
    }
}

struct Step {
    const SlotStore& store;
    std::optional<std::uint64_t> limit;
};

Result<std::string> read(Operation operation, const SlotStore& store, int record) {
    switch (operation) {
        case Operation::ReadFixed20:
            return store.readFixed20(record);
        case Operation::LoadName:
            return store.loadName(SlotNumber(record - 2));
        case Operation::ReadPath:
            return support::StoredPath::read(store, SlotNumber(record - 10));
        case Operation::ShowPath:
            return support::StoredPath::shown(store, SlotNumber(record - 10));
        default:
            return store.readText(record);
    }
}

// A read never makes the file: only the start and an edit do, so a missing file fails to open.
void readRecord(Operation operation, const SlotStore& store, int record) {
    const std::optional<std::string> before = fileBytes();
    const Result<std::string> result = read(operation, store, record);
    const std::optional<std::string> after = fileBytes();
    if (!before) {
        require(!result.has_value(), "a read of a missing file fails");
        require(result.error().kind() == Kind::CannotOpen, "a missing file cannot be opened");
        require(!after.has_value(), "a read makes no missing file");
        return;
    }
    checkRead(result,
              operation == Operation::ReadFixed20 ? expectedFixed20(*before, record)
                                                  : expectedText(*before, record),
              operation == Operation::ReadPath);
    require(after == before, "a read changes no byte");
}

void writeRecord(Operation operation, const Step& step, int record, std::string_view text) {
    const std::string before = fileBytes().value_or("");
    Result<void> result;
    {
        const FileSizeLimit limited(step.limit);
        switch (operation) {
            case Operation::WritePath:
                result = step.store.writePath(SlotNumber(record - 10), text);
                break;
            case Operation::WriteName:
                result = step.store.writeName(SlotNumber(record - 2), text);
                break;
            default:
                result = step.store.writeText(record, text);
                break;
        }
    }
    const std::string after = fileBytes().value_or("");
    checkWrite(result, before, after, record, RecordBytes::field(text), step.limit);
    require(after.size() >= before.size(), "a write never shrinks the file");
}

// Clearing is three cycles and all or nothing: under a file size limit it stops at the first
// that fails and takes back what the earlier ones wrote.
void clearSlot(const Step& step, int slot) {
    const int nameRecord = slot + 2;
    const int pathRecord = slot + 10;
    const std::string before = fileBytes().value_or("");
    Result<std::string> result;
    {
        const FileSizeLimit limited(step.limit);
        result = step.store.clearSlot(SlotNumber(slot));
    }
    const std::string after = fileBytes().value_or("");
    const std::string blanks(clearedSize, ' ');
    const std::string nameCleared = overlaid(before, nameRecord, blanks);
    if (!fitsUnder(step.limit, nameRecord, clearedSize) ||
        !fitsUnder(step.limit, pathRecord, clearedSize)) {
        require(!result.has_value(), "clearing past the file size limit fails");
        require(after == before, "a clear that fails changes no byte");
        require(result.error().unrestoredRecords().empty(),
                "a clear undone whole names no record as not put back");
    } else {
        require(result.has_value() && *result == blanks, "a clear returns 20 blanks");
        require(after == overlaid(nameCleared, pathRecord, blanks), "a clear changes two fields");
    }
    require(after.size() >= before.size(), "a clear never shrinks the file");
}

// What a swap leaves: each pair of records exchanges its 128 bytes, bytes past the end reading
// as zero, and the file grows only as far as bytes other than zeros need.
std::string swappedFile(const std::string& file, int first, int second) {
    std::string padded = file;
    padded.resize(std::max(file.size(), RecordBytes::offset(firstRecord + recordCount)), '\0');
    for (const int offset : {2, 10}) {
        const std::string one =
            padded.substr(RecordBytes::offset(first + offset), RecordBytes::recordSize);
        const std::string other =
            padded.substr(RecordBytes::offset(second + offset), RecordBytes::recordSize);
        padded.replace(RecordBytes::offset(first + offset), RecordBytes::recordSize, other);
        padded.replace(RecordBytes::offset(second + offset), RecordBytes::recordSize, one);
    }
    const std::size_t lastByte = padded.find_last_not_of('\0');
    const std::size_t needed = lastByte == std::string::npos ? 0 : lastByte + 1;
    padded.resize(std::max(file.size(), needed));
    return padded;
}

// A swap is one step, all or nothing; it never makes a missing file.
void swapSlots(const Step& step, int first, int second) {
    const std::optional<std::string> before = fileBytes();
    Result<void> result;
    {
        const FileSizeLimit limited(step.limit);
        result = step.store.swapSlots(SlotNumber(first), SlotNumber(second));
    }
    const std::optional<std::string> after = fileBytes();
    if (!before) {
        require(!result.has_value(), "a swap without a file fails");
        require(!after.has_value(), "a swap makes no missing file");
        return;
    }
    require(after.has_value(), "a swap keeps the file");
    const bool withinLimit = fitsUnder(step.limit, first + 10, RecordBytes::recordSize) &&
                             fitsUnder(step.limit, second + 10, RecordBytes::recordSize);
    if (result) {
        require(*after == swappedFile(*before, first, second),
                "a swap exchanges the four records and nothing else");
    } else {
        require(!withinLimit, "a swap within the file size limit succeeds");
        require(result.error().kind() == Kind::ReadWrite, "a swap past the limit is a write error");
        require(*after == *before, "a swap that fails changes no byte");
        require(result.error().unrestoredRecords().empty(),
                "a swap undone whole names no record as not put back");
    }
}

// Changes made by another program between two accesses; the store must cope with each.
void changeFileElsewhere(Operation operation, Input& input) {
    std::string bytes = fileBytes().value_or("");
    switch (operation) {
        case Operation::OverwriteBytes: {
            const std::size_t at = input.word() % largestOffset;
            const std::string_view put = input.bytes(input.byte());
            if (bytes.size() < at + put.size()) {
                bytes.resize(at + put.size(), '\0');
            }
            bytes.replace(at, put.size(), put);
            replaceFile(bytes);
            break;
        }
        case Operation::CutFile:
            bytes.resize(std::min<std::size_t>(bytes.size(), input.word() % largestOffset));
            replaceFile(bytes);
            break;
        default: {
            std::error_code ignored;  // a file that is already gone is what was asked for
            fs::remove(recordFile(), ignored);
            break;
        }
    }
}

void removeScratch() {
    std::error_code ignored;  // a scratch folder left behind harms nothing
    fs::remove_all(scratch, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(  // NOLINT(readability-identifier-naming)
    int* /*argc*/, char*** /*argv*/) {
    // Memory-backed where the machine has it: every write ends in fsync.
    std::error_code ignored;
    const fs::path base =
        fs::is_directory("/dev/shm", ignored) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "vornic-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        broken("the fuzzer can make its scratch folder");
    }
    scratch = pattern;
    std::atexit(removeScratch);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(  // NOLINT(readability-identifier-naming)
    const std::uint8_t* data, std::size_t size) {
    // The process-wide setting that the program's main() makes: a write past the file size
    // limit fails instead of ending the process. Made for every input, since libFuzzer puts
    // its own SIGXFSZ handler in place after its initialization.
    store::RecordFile::prepareProcess();
    Input input(data, size);
    const std::size_t initialSize = input.word();
    replaceFile(input.bytes(initialSize));
    const SlotStore store(recordFile());
    Step step{store, std::nullopt};

    for (int done = 0; done < maxOperations && !input.atEnd(); ++done) {
        const auto operation =
            static_cast<Operation>(input.byte() % static_cast<std::uint8_t>(Operation::Count));
        switch (operation) {
            case Operation::ReadText:
            case Operation::ReadFixed20:
                readRecord(operation, store, firstRecord + input.byte() % recordCount);
                break;
            case Operation::LoadName:
                readRecord(operation, store, 3 + input.byte() % SlotNumber::count);
                break;
            case Operation::ReadPath:
            case Operation::ShowPath:
                readRecord(operation, store, 11 + input.byte() % SlotNumber::count);
                break;
            case Operation::WriteText: {
                const int record = firstRecord + input.byte() % recordCount;
                writeRecord(operation, step, record, input.bytes(input.byte()));
                break;
            }
            case Operation::WriteName: {
                const int record = 3 + input.byte() % SlotNumber::count;
                writeRecord(operation, step, record, input.bytes(input.byte()));
                break;
            }
            case Operation::WritePath: {
                const int record = 11 + input.byte() % SlotNumber::count;
                writeRecord(operation, step, record, input.bytes(input.byte()));
                break;
            }
            case Operation::ClearSlot:
                clearSlot(step, 1 + input.byte() % SlotNumber::count);
                break;
            case Operation::SwapSlots: {
                const int first = 1 + input.byte() % SlotNumber::count;
                swapSlots(step, first, 1 + input.byte() % SlotNumber::count);
                break;
            }
            case Operation::LimitFileSize: {
                const std::uint16_t value = input.word();
                step.limit = value < 0x8000 ? std::optional<std::uint64_t>(value % largestLimit)
                                            : std::nullopt;
                break;
            }
            case Operation::OverwriteBytes:
            case Operation::CutFile:
            case Operation::RemoveFile:
                changeFileElsewhere(operation, input);
                break;
            case Operation::Count:
                break;
        }
    }
    return 0;
}
